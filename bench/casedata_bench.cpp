// Reading and checking case data of growing size: the time per byte should stay flat (a reader
// that searched its lists for every link would grow with the square of the file).
#include <benchmark/benchmark.h>

#include <string>

#include "framework/resources/XMLParser.h"
#include "investigation/CaseDataReader.h"
#include "investigation/CaseDatabase.h"
#include "investigation/CaseDatabaseValidation.h"

using namespace Sexy;

namespace {

// Blobs, clues, locations and macros, with every crime linking to records spread over the file.
std::string CaseDocument(size_t bytes) {
    std::string xml = "<CaseData>\n";
    for (int i = 0; xml.size() < bytes; ++i) {
        const std::string n = std::to_string(i);
        xml += "<Blob name=\"intro" + n + "\" type=\"1\">Text " + n + " at %TI.</Blob>\n";
        xml += "<Blob name=\"sum" + n + "\" type=\"2\">Summary " + n + ".</Blob>\n";
        xml += "<Clue name=\"clue" + n + "\" type=\"0\">seen " + n + "</Clue>\n";
        xml += "<Location name=\"place" + n + "\" id=\"" + std::to_string(i % 20) + "\"/>\n";
        xml += "<Macro name=\"m" + n + "\" macro=\"" + n + "\" symbol=\"%M" + char('A' + i % 26) +
               "\"><MacroItem item=\"1\">word</MacroItem></Macro>\n";
        const std::string half = std::to_string(i / 2);
        xml += "<Crime name=\"crime" + n + "\"><CrimeBlobLink blob=\"INTRO" + half + "\" type=\"1\"/>"
               "<CrimeBlobLink blob=\"sum" + half + "\" type=\"2\"/><LocationLink name=\"place" + half + "\"/></Crime>\n";
        xml += "<Attribute name=\"a" + n + "\" type=\"1\"><Value value=\"v\"><ClueLink name=\"clue" + half +
               "\"/></Value></Attribute>\n";
    }
    return xml + "</CaseData>\n";
}

void BM_ReadCaseData(benchmark::State& state) {
    const std::string xml = CaseDocument(size_t(state.range(0)) << 10);
    for (auto _ : state) {
        CaseDatabase db;
        XMLParser parser;
        parser.OpenBuffer(xml);
        ReadCaseDatabase(db, parser);
        benchmark::DoNotOptimize(db.Crimes.size());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(xml.size()));
}
BENCHMARK(BM_ReadCaseData)->Arg(256)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond);

// A chain of macros, each naming the next, as long as a hand-made file may make it.
void BM_ValidateMacroChain(benchmark::State& state) {
    CaseDatabase db;
    const int length = int(state.range(0));
    auto symbol = [](int i) {
        std::string s = "%";
        s += char(1 + i % 254 + (1 + i % 254 >= '%'));
        s += char(1 + i / 254 + (1 + i / 254 >= '%'));
        return s;
    };
    for (int i = 0; i < length; ++i) {
        MacroDef* macro = db.AddMacro(std::make_unique<MacroDef>(std::string("m").append(std::to_string(i)), i, symbol(i)));
        std::string text = "then ";
        text.append(i + 1 < length ? symbol(i + 1) : std::string("the end"));
        macro->AddItem(std::make_unique<MacroItemDef>(1))->text = text;
    }
    for (auto _ : state) benchmark::DoNotOptimize(ValidateCaseDatabase(db).size());
    state.SetItemsProcessed(int64_t(state.iterations()) * length);
}
BENCHMARK(BM_ValidateMacroChain)->Arg(12000)->Arg(48000)->Unit(benchmark::kMillisecond);

} // namespace
