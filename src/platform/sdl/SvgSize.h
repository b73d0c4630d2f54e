// SvgSize: a picture's text made to rasterise at exactly w x h pixels.
//
// The rasteriser keeps a picture's own shape, so a panel drawn taller than its art came out of it
// short and had to be stretched on every copy (SDL's slowest path, and softer than the art). The
// root element is given that size and told to fill it: the content stretches at rasterising time,
// once, and every copy is a plain one.
#pragma once
#include <optional>
#include <string>

namespace dw {

// The picture with its root <svg> sized w x h and its aspect released; nullopt when the root
// cannot be read (no root tag, an unclosed quote, no viewBox and no plain width and height to make
// one from), in which case the picture is rasterised as it is.
std::optional<std::string> SizedSvg(const std::string& svg, int w, int h);

}  // namespace dw
