#pragma once
// Helpers for reading small case-data documents held in the tests.
#include <memory>
#include <string>

#include "framework/resources/XMLParser.h"
#include "investigation/CaseDataReader.h"
#include "investigation/CaseDatabase.h"

// A fresh store (serial counters at 1) filled from `xml`.
inline std::unique_ptr<Sexy::CaseDatabase> ReadCaseData(const std::string& xml) {
    auto db = std::make_unique<Sexy::CaseDatabase>();
    Sexy::XMLParser parser;
    parser.OpenBuffer(xml);
    Sexy::ReadCaseDatabase(*db, parser);
    return db;
}

inline std::string ShippedCaseDataPath() { return std::string(PELLORIN_TEST_DATA_DIR) + "/../../assets/properties/Quellory.xml"; }
