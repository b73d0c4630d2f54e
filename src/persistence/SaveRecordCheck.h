// The game's judgement of a decoded save record, shared by the loader and tools/savedump so the
// tool never shows as good a file the game would delete.
#pragma once
#include <string>

#include "platform/nrbf/ClassRecord.h"

namespace dw {

// The record class a save file of this name must hold ("data_3.dat" a level record,
// "data_player.dat" the player's, "data_options.dat" the options'); empty for another name.
std::string SaveClassForFile(const std::string& fileName);

// True when the game would apply the record; otherwise false and why. `expectedClass` is the
// class the file must hold, or empty to take any of the game's three by the record's own name.
bool AcceptedByTheGame(const nrbf::ClassRecord& r, const std::string& expectedClass, std::string& why);

// The range check for the values that index day tables and fill the mood meter.
bool DayAndMoodInRange(int32_t day, int32_t mood, std::string& why);

}  // namespace dw
