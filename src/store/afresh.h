#pragma once
// Starting afresh on a data file the game cannot use (empty, cut short, altered, foreign):
// the file is kept beside itself under a name of its own and a fresh one takes its place.
// Nothing is ever deleted.
#include <ctime>
#include <string>
#include <string_view>

// The name a data file is kept under: "<file>.damaged-YYYYMMDD-HHMMSS", local time `when`.
std::string DamagedName(const std::string& file, std::time_t when);

// Holds the data file (TDataFileLock) while it renames it to DamagedName (a name that is
// taken gets "-2", "-3", ... after it: no file is ever replaced) and writes `fresh` in its
// place as every data file is written. Returns the name the old file is kept under, empty
// when there was none. Throws EStoreRefused when the file cannot be held (another game has
// it) and EStoreError when it cannot be kept or written; the old file is then still there,
// under its own name or the kept one.
std::string StartAfresh(const std::string& file, std::string_view fresh, std::time_t when);
