// The session: what a new one holds, that a nested one gives way to the one before,
// that its end writes what its store still has pending, and that reaching for the
// values without a session stops the program.
#include "store/session.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "store/encriptor.h"

class SessionTest : public QObject {
  Q_OBJECT

 private slots:
  void freshSessionHoldsTheStartUpValues() {
    TSession session;
    QCOMPARE(&Session(), &session);
    QVERIFY(!Session().Store);
    QCOMPARE(Session().DataFileName, std::string(DefaultDataFileName));
    QCOMPARE(Session().HighestGameNumber, 8);
    QVERIFY(!Session().PictureMode);
    QCOMPARE(Session().CurrentGame, 0);
    QCOMPARE(Session().CurrentGrid, 0);
    QCOMPARE(Session().PieceSize, 32);
    QVERIFY(!Session().PendingPicture.Pending);
    QVERIFY(Session().Config.Texts.empty());
  }

  void nestedSessionStartsAfreshAndGivesWayAfterwards() {
    TSession outer;
    outer.CurrentGame = 7;
    outer.Config.Jig = "pic7.bmp";
    {
      TSession inner;
      QCOMPARE(&Session(), &inner);
      QCOMPARE(Session().CurrentGame, 0);
      QVERIFY(Session().Config.Jig.empty());
      Session().CurrentGame = 3;
    }
    QCOMPARE(&Session(), &outer);
    QCOMPARE(Session().CurrentGame, 7);
    QCOMPARE(Session().Config.Jig, std::string("pic7.bmp"));
  }

  void endingTheSessionWritesItsStore() {
    QTemporaryDir dir;
    const std::string path = (dir.path() + "/Kelvo.dat").toStdString();
    {
      QFile file(QString::fromStdString(path));  // the store never creates its file
      QVERIFY(file.open(QIODevice::WriteOnly));
    }
    {
      TSession session;
      Session().Store = std::make_unique<TEncriptor>(path, true);
      Session().Store->WriteString("LASTPUZZLE", "4");
    }
    TEncriptor again(path, true);
    QCOMPARE(again.ReadString("LASTPUZZLE"), std::string("4"));
  }

  void valuesWithoutASessionStopTheProgram() {
    if (qEnvironmentVariableIsSet("SESSION_TEST_NONE")) {
      Session().CurrentGame = 1;
      return;
    }
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("SESSION_TEST_NONE", "1");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);  // the test log has the message
    child.start(QCoreApplication::applicationFilePath(), {"valuesWithoutASessionStopTheProgram"});
    QVERIFY(child.waitForFinished(30000));
    QVERIFY(child.exitStatus() == QProcess::CrashExit || child.exitCode() != 0);
    QVERIFY(child.readAll().contains("outside a session"));
  }
};

QTEST_GUILESS_MAIN(SessionTest)
#include "session_test.moc"
