/*
 * Leaves the colour markup to StringExtension and hands the finished text to the log.
 */
#include "JVLogger.h"

#include "engine/core/Log.h"
#include "library/core/StringExtension.h"

namespace clackrun {

void JVLogger::Log(std::string_view content, Color color) {
    clackrun::Log::Write(LogLevel::Info, StringExtension::GetColorText(content, color));
}

}  // namespace clackrun
