#pragma once
// Small helpers the store tests share: raw file access and ready-made data files.
#include <QFile>
#include <QString>
#include <QtTest>
#include <string>
#include <vector>

#include "store/encriptor.h"
#include "store/scrambler.h"
#include "store/strutils.h"

namespace fixture {

inline std::string MarkerLine() {
  return std::string(StoreMarker) + "=" + StoreMarker;
}

inline std::string ReadBytes(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll().toStdString();
}

inline void WriteBytes(const QString& path, const std::string& bytes) {
  QFile f(path);
  QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
  QCOMPARE(f.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
}

// A scrambled data file holding exactly these lines.
inline void WriteDataFile(const QString& path, const std::vector<std::string>& lines) {
  WriteBytes(path, DataCodec::Encode(DataCodec::JoinLines(lines)));
}

// The entries of the game's own plain data source (comments and blank lines dropped),
// headed by the marker the way the data file tool writes them.
inline std::vector<std::string> ShippedLines() {
  std::vector<std::string> lines{MarkerLine()};
  for (auto& line : DataCodec::SplitLines(ReadBytes(TORVANE_SOURCE_DIR "/data/kelvo.txt")))
    if (!line.empty() && line[0] != '#') lines.push_back(line);
  return lines;
}

// The value of `key` in plain lines, compared the way the store compares names.
inline std::string ValueIn(const std::vector<std::string>& lines, std::string_view key) {
  for (const auto& line : lines) {
    size_t eq = line.find('=');
    if (eq != std::string::npos && SameTextNoCase(line.substr(0, eq), key)) return Trim(line.substr(eq + 1));
  }
  return {};
}

}  // namespace fixture
