#include "SheetReader.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/host/Device.h"
#include "engine/net/HttpClient.h"
#include "library/core/JVLogger.h"

namespace clackrun {

using json = nlohmann::json;

void SheetData::Describe(Type<SheetData>& type) {
    type.Field("range", &SheetData::range)
        .Field("majorDimension", &SheetData::majorDimension)
        .Field("values", &SheetData::values);
}

static std::string Trimmed(const std::string& text) {
    return std::string(Strings::Trim(text));
}

std::string SheetData::GetValue(const std::string& key) const {
    for (const auto& row : values) {
        if (row.size() >= 2 && Trimmed(row[0]) == key) return Trimmed(row[1]);
    }
    return {};
}

std::vector<std::string> SheetData::GetValues(const std::string& key) const {
    std::vector<std::string> out;
    for (const auto& row : values) {
        if (row.size() < 3 || Trimmed(row[0]) != key) continue;
        for (size_t i = 1; i < row.size(); ++i) out.push_back(Trimmed(row[i]));
    }
    return out;
}

std::string SheetReader::GetLink(const std::string& apiKey, const std::string& sheetID, const std::string& sheetName) {
    return serviceAddress + "/v4/spreadsheets/" + sheetID + "/values/" + sheetName + "?key=" + apiKey;
}

std::string SheetReader::LinkForLog(const std::string& link) {
    size_t key = link.rfind("?key=");
    return key == std::string::npos ? link : link.substr(0, key);
}

SheetData SheetReader::Parse(const std::string& body) {
    SheetData data;
    json doc = json::parse(body, nullptr, false);
    if (!doc.is_object()) return data;
    auto text = [](const json& v) { return v.is_string() ? v.get<std::string>() : (v.is_null() ? "" : v.dump()); };
    if (auto it = doc.find("range"); it != doc.end()) data.range = text(*it);
    if (auto it = doc.find("majorDimension"); it != doc.end()) data.majorDimension = text(*it);
    auto rows = doc.find("values");
    if (rows == doc.end() || !rows->is_array()) return data;
    for (const json& row : *rows) {
        std::vector<std::string> cells;
        if (row.is_array()) {
            for (const json& cell : row) cells.push_back(text(cell));
        }
        data.values.push_back(std::move(cells));
    }
    return data;
}

void SheetReader::ReadFromSheet(const std::string& apiKey, const std::string& sheetID, const std::string& sheetName,
                                std::function<void(const SheetData&)> callback) {
    std::string link = GetLink(apiKey, sheetID, sheetName);
    std::string shown = LinkForLog(link);
    Log::Info("Request data from: {}", shown);
    HttpClient::Current().Get(link, [shown, callback = std::move(callback)](const HttpResponse& response) {
        SheetData data = Parse(response.body);
        for (const auto& row : data.values) {
            if (row.size() >= 2) JVLogger::Log("[Sheet value] " + row[0] + ": " + row[1], Color::Yellow());
        }
        Log::Info("Requested data from: {}", shown);
        if (callback) callback(data);
    });
}

void SheetReader::OpenLink(const std::string& apiKey, const std::string& sheetID, const std::string& sheetName) {
    Device::OpenLink(GetLink(apiKey, sheetID, sheetName));
}

}  // namespace clackrun
