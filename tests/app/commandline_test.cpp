// The game on the command line: --version and --help answer without a display, and a start
// outside any game folder fails with status 1 and a line saying which file it looked for.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct TRun {
  int Status = -1;
  QByteArray Out, Err;
};

TRun Game(const QStringList& args, const QString& folder, const QString& platform) {
  QProcess game;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
  env.remove(QStringLiteral("DISPLAY"));
  game.setProcessEnvironment(env);
  game.setWorkingDirectory(folder);
  game.start(QStringLiteral(TORVANE_GAME_BINARY), args);
  TRun run;
  if (!game.waitForFinished(60000) || game.exitStatus() != QProcess::NormalExit) return run;
  run.Status = game.exitCode();
  run.Out = game.readAllStandardOutput();
  run.Err = game.readAllStandardError();
  return run;
}

}  // namespace

class CommandLineTest : public QObject {
  Q_OBJECT

 private slots:
  // No platform at all: these two must not need one.
  void versionAndHelpNeedNoDisplay_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QByteArray>("start");
    QTest::newRow("version") << "--version" << QByteArray("torvane " TORVANE_VERSION "\n");
    QTest::newRow("help") << "--help" << QByteArray("usage: torvane [-h] [DATAFILE]\n");
  }
  void versionAndHelpNeedNoDisplay() {
    QFETCH(QString, option);
    QFETCH(QByteArray, start);
    QTemporaryDir empty;
    const TRun run = Game({option}, empty.path(), QStringLiteral("none-such"));
    QCOMPARE(run.Status, 0);
    QVERIFY2(run.Out.startsWith(start), run.Out.constData());
    QCOMPARE(run.Err, QByteArray());
  }

  // An empty folder, and a folder whose Kelvo.dat is some other file.
  void outsideAGameFolderSaysWhere_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("why");
    QTest::newRow("no data file") << QByteArray() << QByteArray("no such data file");
    QTest::newRow("foreign file") << QByteArray("just some notes\n") << QByteArray("not a Torvane data file");
  }
  void outsideAGameFolderSaysWhere() {
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, why);
    QTemporaryDir folder;
    if (!content.isEmpty()) {
      QFile file(folder.filePath(QStringLiteral("Kelvo.dat")));
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(content);
    }
    const TRun run = Game({}, folder.path(), QStringLiteral("offscreen"));
    QCOMPARE(run.Status, 1);
    const QByteArray line =
        QDir(folder.path()).absoluteFilePath(QStringLiteral("Kelvo.dat")).toUtf8() + ": " + why;
    QVERIFY2(run.Err.contains("torvane: " + line), run.Err.constData());
    QCOMPARE(run.Err.count("torvane: "), 1);
  }
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "commandline_test.moc"
