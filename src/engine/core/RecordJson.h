#pragma once
// Described records as compact JSON, for stored documents: the save, and
// records kept under a preference key.
//
// Writing keeps the field order and gives floats their own shortest text.
// References and designer events are left out: identities do not survive a
// restart. Reading forgives, because stored text may come from an older or a
// damaged build: a missing key keeps the field, a value of the wrong kind or out
// of range leaves it as it was, and null clears a text or a list.
#include <string>
#include <string_view>

#include "engine/core/Type.h"

namespace clackrun::RecordJson {

std::string Write(const TypeInfo& type, const void* record);
// False, with the record untouched, when the text is not a JSON object.
bool Read(const TypeInfo& type, void* record, std::string_view text);

}  // namespace clackrun::RecordJson
