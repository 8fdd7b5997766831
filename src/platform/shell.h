#pragma once
// Hands web addresses, mail addresses and documents to the desktop. Only http(s)
// addresses, mailto: and existing local files are handed over, as URLs, never
// through a command shell; anything else (an empty value included) is dropped.
#include <string>

bool OpenAddress(const std::string& address);
bool OpenMailAddress(const std::string& email);
bool OpenDocument(const std::string& fileName);
