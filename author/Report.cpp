/*
 * Gathers findings in the order they arrive, drops repeats on the way in, and writes them out as
 * text or JSON. Both writers go through a sorted copy, so the stored list keeps its order of
 * arrival.
 */
#include "author/Report.h"

#include <algorithm>

#include "author/Json.h"
#include "platform/system/Text.h"

const char* SeverityName(TSeverity Severity) {
  switch (Severity) {
    case TSeverity::Error:
      return "error";
    case TSeverity::Warning:
      return "warning";
    case TSeverity::Note:
      return "note";
  }
  return "error";
}

void TReport::Add(TFinding Finding) {
  // Severity is not part of the key: a message repeated at the same place keeps the severity it
  // first came with.
  if (!FSeen.emplace(Finding.File, Finding.Line, Finding.Message).second) return;
  FFindings.push_back(std::move(Finding));
}

void TReport::RenameFile(const std::string& From, const std::string& To) {
  for (TFinding& f : FFindings)
    if (f.File == From) f.File = To;
}

bool TReport::HasProblems() const {
  return std::any_of(FFindings.begin(), FFindings.end(),
                     [](const TFinding& f) { return f.Severity != TSeverity::Note; });
}

std::vector<TFinding> TReport::Sorted() const {
  std::vector<TFinding> sorted = FFindings;
  // The sort is stable, so findings on the same line of a file stay in the order they were added.
  std::stable_sort(sorted.begin(), sorted.end(), [](const TFinding& a, const TFinding& b) {
    return a.File != b.File ? a.File < b.File : a.Line < b.Line;
  });
  return sorted;
}

void TReport::WriteText(std::FILE* Out) const {
  for (const TFinding& f : Sorted()) {
    const std::string where = f.Line > 0 ? f.File + ":" + std::to_string(f.Line) : f.File;
    std::fprintf(Out, "%s: %s: %s\n", WholeAnsiToUtf8(where).c_str(), SeverityName(f.Severity),
                 WholeAnsiToUtf8(f.Message).c_str());
  }
}

std::string TReport::JsonFindings() const {
  std::string text = "[";
  // The separator gains its comma only after the first finding, so an empty list and the last
  // entry are both valid JSON.
  const char* separator = "\n";
  for (const TFinding& f : Sorted()) {
    text += separator;
    text += "  {\"file\": " + JsonString(f.File) + ", \"line\": " + std::to_string(f.Line) +
            ", \"severity\": \"" + SeverityName(f.Severity) +
            "\", \"message\": " + JsonString(f.Message) + "}";
    separator = ",\n";
  }
  return text + "\n]";
}

void TReport::WriteJson(std::FILE* Out) const {
  std::fprintf(Out, "{\"findings\": %s, \"problems\": %s}\n", JsonFindings().c_str(),
               HasProblems() ? "true" : "false");
}
