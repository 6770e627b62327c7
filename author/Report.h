#pragma once
// What a command found, as "file:line: severity: message" lines or as JSON.
#include <cstdio>
#include <set>
#include <string>
#include <tuple>
#include <vector>

enum class TSeverity { Error, Warning, Note };

struct TFinding {
  std::string File;  // relative to the disc folder
  int Line = 0;      // 0: the file as a whole
  TSeverity Severity = TSeverity::Error;
  std::string Message;
};

class TReport {
 public:
  void Add(TFinding Finding);
  void Error(const std::string& File, int Line, const std::string& Message) {
    Add({File, Line, TSeverity::Error, Message});
  }
  void Warning(const std::string& File, int Line, const std::string& Message) {
    Add({File, Line, TSeverity::Warning, Message});
  }
  void Note(const std::string& File, int Line, const std::string& Message) {
    Add({File, Line, TSeverity::Note, Message});
  }
  const std::vector<TFinding>& Findings() const { return FFindings; }
  // Gives the findings of one file the name it has on the disc.
  void RenameFile(const std::string& From, const std::string& To);
  // Errors and warnings are problems; notes are not.
  bool HasProblems() const;
  // In file and line order, each once.
  void WriteText(std::FILE* Out) const;
  void WriteJson(std::FILE* Out) const;
  // The findings as a JSON array.
  std::string JsonFindings() const;

 private:
  std::vector<TFinding> Sorted() const;
  std::vector<TFinding> FFindings;
  std::set<std::tuple<std::string, int, std::string>> FSeen;
};

const char* SeverityName(TSeverity Severity);
