// tarvolen-admin: the installation it writes and its refusals.

#include "AdminRun.h"
#include "Installation.h"
#include "TestEnv.h"

#include <QtTest>

using testkit::TestEnv;

namespace {
using admintest::filesUnder;
using admintest::Run;
using admintest::runAdmin;

QString initDemo(const TestEnv& env)
{
    return admin::initInstallation({env.programDir(), env.dataRoot(), true, false, {2024, 3, 5}});
}

QStringList initArguments(const QString& programDir, const QString& dataRoot)
{
    return {"init",   "--program-dir", programDir, "--data-root",
            dataRoot, "--demo",        "--today",  "2024-03-05"};
}
} // namespace

class AdminTest : public QObject {
    Q_OBJECT
private slots:
    void refusesToOverwrite_data()
    {
        QTest::addColumn<QString>("present"); // a file there before; empty: a whole installation
        QTest::newRow("whole installation") << "";
        QTest::newRow("only the main database, other letter case") << "data/DataBas/MAIN.MDB";
        QTest::newRow("only the server-path database") << "program/SerPath.mdb";
        QTest::newRow("only a company year") << "data/DataBas/DAIRY2_2024.mdb";
    }
    void refusesToOverwrite()
    {
        QFETCH(QString, present);
        TestEnv env;
        if (present.isEmpty())
            QCOMPARE(initDemo(env), QString());
        else
            QCOMPARE(admin::createCompanyDatabase(env.root() + '/' + present), QString());
        const auto before = filesUnder(env.root());
        const Run run = runAdmin(initArguments(env.programDir(), env.dataRoot()));
        QVERIFY(run.exitCode > 0);
        QVERIFY2(run.err.contains("exists already"), qPrintable(run.err));
        QCOMPARE(filesUnder(env.root()), before);
        if (!present.isEmpty())
            return;

        // --force replaces the whole installation, and leaves nothing of the work beside it.
        const QString company = env.companyFile("DAIRY1_2024");
        TestEnv::exec(env.mainFile(), "INSERT INTO Pass (Uid, UName, PWD) VALUES (9, 'kept', 'x')");
        TestEnv::exec(company, "DELETE FROM Data_Wght");
        const Run forced = runAdmin(initArguments(env.programDir(), env.dataRoot()) << "--force");
        QVERIFY2(forced.exitCode == 0, qPrintable(forced.err));
        QCOMPARE(TestEnv::scalar(env.mainFile(), "SELECT COUNT(*) FROM Pass WHERE Uid = 9").toInt(),
                 0);
        QVERIFY(TestEnv::scalar(company, "SELECT COUNT(*) FROM Data_Wght").toInt() > 0);
        QCOMPARE(TestEnv::scalar(env.serPathFile(), "SELECT Uid FROM Users").toInt(), 1);
        QCOMPARE(filesUnder(env.root()).keys(), before.keys());
    }

    // A company year made by other means may have no settings row: station shows that, and
    // the first setting written makes the row the desk then reads.
    void stationOnCompanyWithoutSettingsRow()
    {
        TestEnv env;
        env.createInstallation();
        const QString rows = "SELECT COUNT(*) FROM Sms_Add";
        const QStringList company{"station", "--data-root", env.dataRoot(), "--company", "co1"};
        Run run = runAdmin(company);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QVERIFY2(run.out.contains("no settings row"), qPrintable(run.out));
        QCOMPARE(TestEnv::scalar(env.companyFile(), rows).toInt(), 0);

        run = runAdmin(company +
                       QStringList{"--link", "2", "--host", "10.0.0.5", "--tcp-port", "4001"});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        run = runAdmin(company + QStringList{"--link", "4"});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QCOMPARE(TestEnv::scalar(env.companyFile(), rows).toInt(), 1);
        QCOMPARE(TestEnv::scalar(env.companyFile(),
                                 "SELECT ComLan || ' ' || LanHostIP || ' ' || LanHostNo || ' ' || "
                                 "COALESCE(WghtFmt, 'null') FROM Sms_Add")
                     .toString(),
                 QString("4 10.0.0.5 4001 null"));
        QVERIFY2(run.out.contains("link      ComLan     4"), qPrintable(run.out));
    }

    void refusesBadArguments_data()
    {
        // "D" stands for the data root, "P" for a program folder not yet there.
        QTest::addColumn<QString>("arguments");
        for (const char* arguments :
             {"station --data-root D --company DAIRY1 --link 0",
              "station --data-root D --company DAIRY1 --port 2 --link 5", // a valid port beside
              "station --data-root D --company DAIRY1 --link two",
              "station --data-root D --company DAIRY1 --format 256",
              "station --data-root D --company DAIRY1 --port -1",
              "station --data-root D --company DAIRY1 --speed 0",
              "station --data-root D --company DAIRY1 --tcp-port 70000",
              "station --data-root D --company DAIRY9 --link 1", "station --data-root D --link 1",
              "", "install", "init --program-dir P --data-root D --today 5/3/24",
              "init --program-dir P --data-root D --dmeo",
              // A password in the server's address.
              "init --program-dir P --server postgresql://weigh:secret@127.0.0.1:5432"})
            QTest::newRow(*arguments ? arguments : "no command") << QString(arguments);
    }
    void refusesBadArguments()
    {
        QFETCH(QString, arguments);
        TestEnv env;
        QCOMPARE(initDemo(env), QString());
        QStringList words = arguments.split(' ', Qt::SkipEmptyParts);
        words.replaceInStrings(QRegularExpression("^D$"), env.dataRoot());
        words.replaceInStrings(QRegularExpression("^P$"), env.root() + "/P");
        const auto before = filesUnder(env.root());
        const Run run = runAdmin(words);
        QVERIFY(run.exitCode > 0);
        QVERIFY2(run.err.startsWith("tarvolen-admin: ") && run.err.count('\n') <= 2,
                 qPrintable(run.err)); // a line or two, not the whole usage
        QCOMPARE(filesUnder(env.root()), before);
        QVERIFY(!QFileInfo::exists(env.root() + "/P"));
    }
};

QTEST_GUILESS_MAIN(AdminTest)
#include "tst_admin.moc"
