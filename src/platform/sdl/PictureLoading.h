// PictureLoading: pictures made on worker threads, the slow part (reading the disk cache or
// rasterising) off the drawing thread. The first frame of a scene asks for dozens of pictures at
// once; a window's renderer also makes the pictures it expects soon between frames (PictureAhead).
#pragma once
#include <vector>

#include "platform/Renderer.h"
#include "platform/sdl/PictureAhead.h"
#include "platform/sdl/PictureStore.h"

namespace dw {

// Makes every texture the given draws will ask for that the store does not hold yet. With SDL's
// software renderer (`softwareTextures`) what the disk cache holds is read straight into texture
// memory.
void LoadPictures(PictureStore& store, const std::vector<const PictureDraw*>& draws, bool softwareTextures);

// Asks `ahead` for a picture drawn as `d` that the store does not hold (SVG only: bitmaps are read
// at once). The store must outlive the job.
void ExpectPicture(PictureStore& store, PictureAhead& ahead, const PictureDraw& d);
// Files the pictures made ahead that are still wanted.
void TakeAhead(PictureStore& store, PictureAhead& ahead);

}  // namespace dw
