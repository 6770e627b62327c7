#pragma once
// The conversation with Program Manager behind an "#Install" action: the two command texts
// it sends, and their delivery as DDE execute transactions.
#include <string>

// [CreateGroup("Group")], the value inserted exactly as read.
std::string CreateGroupCommand(const std::string& GroupName);
// [AddItem("CommandLine","Title")], the values inserted exactly as read.
std::string AddItemCommand(const std::string& CommandLine, const std::string& Title);

// Delivers one command text to the service "PROGMAN", topic "PROGMAN", in a DDE cycle of its
// own; true exactly when Program Manager accepted it. Shows nothing, raises nothing.
bool SendProgmanCommand(const std::string& Command);
