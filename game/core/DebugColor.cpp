/*
 * Sends a line to the engine's info log inside a color tag; the public methods differ only in the
 * colour value they hand to one shared helper.
 */
#include "game/core/DebugColor.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"

namespace neatly {

NEATLY_REGISTER_COMPONENT(DebugColor)

namespace {
// colour lands straight after the equals sign, so a hex value must bring its own #.
void LogWrapped(const char* colour, const std::string& text) {
  engine::Log::Info(std::string("<color=") + colour + ">" + text + "</color>");
}
}  // namespace

void DebugColor::LogYellow(const std::string& text) {
  LogWrapped("yellow", text);
}

void DebugColor::LogRed(const std::string& text) {
  LogWrapped("#ff0000", text);
}

void DebugColor::LogBlue(const std::string& text) {
  LogWrapped("#0000FF", text);
}

void DebugColor::LogGreen(const std::string& text) {
  LogWrapped("#008000", text);
}

void DebugColor::LogGray(const std::string& text) {
  LogWrapped("#808080", text);
}

}  // namespace neatly
