#pragma once
// Reads a range of a spreadsheet from its web service as rows of texts. The
// service's base address is a setting with no default; the caller gives the
// key, which never reaches the log.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Type.h"

namespace clackrun {

// The service's reply: the range read and its rows.
struct SheetData {
    static void Describe(Type<SheetData>& type);

    // The trimmed second cell of the first row of two or more cells whose
    // trimmed first cell is key (exact); empty when there is none.
    std::string GetValue(const std::string& key) const;
    // Every cell after the first, trimmed, of every row of three or more cells
    // keyed so, in order.
    std::vector<std::string> GetValues(const std::string& key) const;

    std::string range;
    std::string majorDimension;
    std::vector<std::vector<std::string>> values;
};

class SheetReader {
public:
    // Where the service lives, "https://host"; set from configuration.
    static inline std::string serviceAddress;

    static std::string GetLink(const std::string& apiKey, const std::string& sheetID, const std::string& sheetName);
    // Asks for the sheet and hands the rows to callback in a later frame. A
    // failed request or a reply that is not a sheet gives a record without rows.
    static void ReadFromSheet(const std::string& apiKey, const std::string& sheetID, const std::string& sheetName,
                              std::function<void(const SheetData&)> callback);
    static void OpenLink(const std::string& apiKey, const std::string& sheetID, const std::string& sheetName);
    // The record a reply body holds; without rows when it holds none.
    static SheetData Parse(const std::string& body);
    // The link without its key parameter, for the log.
    static std::string LinkForLog(const std::string& link);
};

}  // namespace clackrun
