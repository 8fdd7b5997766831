#pragma once
// What the help window and about box tests share: a game folder with a real data file,
// a recorder for what would be handed to the desktop, and a way to act inside a modal
// window's own loop.
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/testkit.h"
#include "dialogs/helpform.h"
#include "store/configuration.h"
#include "store/encriptor.h"
#include "store/scrambler.h"
#include "store/session.h"

namespace help {

using namespace testkit;

// The entries the help window and the about box read, as the shipped data file has them.
inline std::vector<std::string> Entries() {
  return {"PRODUCT=Torvane",
          "AUTHOR=The Torvane developers",
          "VERNUM=1.0",
          "VERDATE=December 2026",
          "HOMEPAGE=https://torvane.example.org/",
          "AHOMEPAGE=https://www.example.org/torvane/",
          "WEBPAGE=https://torvane.example.org/help/",
          "AWEBPAGE=https://www.example.org/torvane/help/",
          "EMAIL=torvane@example.org",
          "AEMAIL=support@example.org",
          "HELPFILE=torvane.rtf",
          "BPHEIGHT=42",
          "BTNLEFT=8",
          "BTNHEIGHT=28",
          "BTNWIDTH=92",
          "HLPWNDWDTH=640",
          "HLPWNDHGHT=500",
          "HLPWND_KX=160",
          "HLPWND_KY=120",
          "HLPCAPTION=Torvane Help",
          "ABOUTCAPTION=About Torvane",
          "OKTTL=OK",
          "OPENTTL=Open in viewer",
          "ALTINETTL=Other addresses",
          "PRIMINETTL=Main addresses",
          "AUTHORID=Author",
          "HOMEID=Home page",
          "EMAILID=E-mail",
          "VERSIONID=Version",
          "WEBID=Web page"};
}

// The entries with some replaced or added ("NAME=value").
inline std::vector<std::string> With(std::vector<std::string> entries,
                                     const std::vector<std::string>& changes) {
  for (const std::string& change : changes) {
    const std::string name = change.substr(0, change.find('=') + 1);
    bool replaced = false;
    for (std::string& entry : entries)
      if (entry.compare(0, name.size(), name) == 0) entry = change, replaced = true;
    if (!replaced) entries.push_back(change);
  }
  return entries;
}

inline QByteArray DataFileBytes(const std::vector<std::string>& entries, bool marked = true) {
  std::vector<std::string> lines;
  if (marked) lines.push_back(std::string(StoreMarker) + "=" + StoreMarker);
  lines.insert(lines.end(), entries.begin(), entries.end());
  return QByteArray::fromStdString(DataCodec::Encode(DataCodec::JoinLines(lines)));
}

// A temporary working folder. With entries it holds the data file "Kelvo.dat", opened as
// the program's Store with the configuration loaded. The old working folder comes back
// afterwards.
class TGameFolder {
 public:
  TGameFolder() : FOldCurrent(QDir::currentPath()) { QDir::setCurrent(FDir.path()); }
  explicit TGameFolder(const std::vector<std::string>& entries) : TGameFolder() {
    WriteBytes(Path("Kelvo.dat"), DataFileBytes(entries));
    Session().Store = std::make_unique<TEncriptor>(S(Path("Kelvo.dat")), true);
    LoadConfiguration();
  }
  ~TGameFolder() {
    Session().Store.reset();
    QDir::setCurrent(FOldCurrent);
  }

  QString Path(const QString& name) const { return FDir.filePath(name); }

 private:
  TSession FSession;  // fresh for every folder, so for every test
  static std::string S(const QString& s) { return s.toStdString(); }
  QTemporaryDir FDir;
  QString FOldCurrent;
};

// Stands in for the desktop: every URL the program hands over, by scheme.
class TUrlRecorder : public QObject {
  Q_OBJECT
 public:
  TUrlRecorder() {
    for (const char* scheme : Schemes) QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "Open");
  }
  ~TUrlRecorder() override {
    for (const char* scheme : Schemes) QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
  }
  QStringList Urls;

 public slots:
  void Open(const QUrl& url) { Urls << url.toString(QUrl::FullyEncoded); }

 private:
  static constexpr const char* Schemes[] = {"http", "https", "mailto", "file"};
};

// Closes, and counts, every modal help window other than the one given: F1 inside a help
// window must open none, and should one open the test fails instead of hanging.
class TSecondHelpCatcher {
 public:
  explicit TSecondHelpCatcher(QWidget* first) : FFirst(first) {
    QObject::connect(&FPoll, &QTimer::timeout, [this] {
      auto* w = qobject_cast<THelpForm*>(QApplication::activeModalWidget());
      if (w && w != FFirst && w->isVisible()) {
        ++Count;
        w->reject();
      }
    });
    FPoll.start(5);
  }
  int Count = 0;

 private:
  QWidget* FFirst;
  QTimer FPoll;
};

}  // namespace help
