#pragma once
// The named values the core keeps between runs (the player's puzzles, a kept game,
// best results), as a front end stores them: the desktop in its data file, a browser
// wherever it likes. Names match ignoring ASCII case; a missing name reads as "".
#include <string>
#include <string_view>
#include <vector>

class TKeyStore {
 public:
  virtual ~TKeyStore() = default;
  virtual std::string ReadString(std::string_view name) const = 0;
  virtual void WriteString(std::string_view name, std::string_view value) = 0;
  virtual void DeleteKey(std::string_view name) = 0;
  virtual void DeleteKeysWithPrefix(std::string_view prefix) = 0;
  // Every name that starts with oldPrefix starts with newPrefix instead, its value kept.
  virtual void RenameKeyPrefix(std::string_view oldPrefix, std::string_view newPrefix);
  // Every "name=value" line, in the order kept; the first line of a name counts.
  virtual const std::vector<std::string>& Lines() const = 0;
};

// A store that lives in memory only: for tests, and for a front end that saves the
// lines itself.
class TMemoryKeyStore : public TKeyStore {
 public:
  TMemoryKeyStore() = default;
  explicit TMemoryKeyStore(std::vector<std::string> lines) : FLines(std::move(lines)) {}
  std::string ReadString(std::string_view name) const override;
  void WriteString(std::string_view name, std::string_view value) override;
  void DeleteKey(std::string_view name) override;
  void DeleteKeysWithPrefix(std::string_view prefix) override;
  const std::vector<std::string>& Lines() const override { return FLines; }

 private:
  std::vector<std::string>::const_iterator Find(std::string_view name) const;
  std::vector<std::string> FLines;
};
