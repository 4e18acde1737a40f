#pragma once
// Reads the case-data file into the case-data store in one streaming pass.
#include <string>
#include <vector>

namespace Sexy {

class CaseDatabase;
class XMLParser;

constexpr const char* kCaseDataFile = "properties/Quellory.xml";

// Fills the program-wide store from kCaseDataFile once per run. The loaded flag is set even when
// the file is missing or broken off; every problem, including data too thin to build a case from,
// goes to standard error and is returned (empty: the data is sound, or was loaded already).
std::vector<std::string> LoadCaseDatabase();

// Reads a file through the pak layer into `db` and returns the problems found: the file missing,
// a syntax error, and whatever ValidateCaseDatabase reports. Does nothing while `db` is loaded.
std::vector<std::string> LoadCaseDatabaseFile(CaseDatabase& db, const std::string& fileName);

// The pass itself over an open parser: everything read before a syntax error is kept, deferred
// macro links are resolved at the end, and the loaded flag is set.
void ReadCaseDatabase(CaseDatabase& db, XMLParser& parser);

} // namespace Sexy
