// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "launchmessage.h"
#include "testmain.h"

// Checks that LaunchMessage carries an argument list through one string and back, and that it
// turns a received string into a readable log line. The checks come in pairs: a _data() function
// fills a table, and the function of the same name runs once for each row, so a new case needs
// only a new row. The log line rows hold the raw message text, so that check does not depend on
// encode().
class tst_LaunchMessage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void argumentsSurviveTheTrip_data();
    void argumentsSurviveTheTrip();
    void logLineDescribesTheMessage_data();
    void logLineDescribesTheMessage();
};

void tst_LaunchMessage::argumentsSurviveTheTrip_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addRow("none") << QStringList();
    QTest::addRow("plain") << QStringList { QStringLiteral("open"), QStringLiteral("notes.txt") };
    QTest::addRow("blanks and quotes") << QStringList { QStringLiteral("a b"), QStringLiteral("say \"hi\"") };
    QTest::addRow("line breaks and backslashes")
        << QStringList { QStringLiteral("one\ntwo"), QStringLiteral("C:\\x\\") };
    // QString() compares equal to an empty string, so this row asks that the entry is kept, not
    // that it stays null.
    QTest::addRow("empty and unicode") << QStringList { QString(), QStringLiteral("gr\u00fc\u00dfe \u2713") };
    QTest::addRow("looks like json") << QStringList { QStringLiteral("[\"x\"]"), QStringLiteral("{}") };
}

void tst_LaunchMessage::argumentsSurviveTheTrip()
{
    QFETCH(QStringList, arguments);
    const QString message = LaunchMessage::encode(arguments);
    QVERIFY2(!message.contains(QLatin1Char('\n')), qPrintable(message));
    // Starts with an entry in it, so a decode() that appended to the list would fail the
    // comparison, even for the row without arguments.
    QStringList decoded { QStringLiteral("left over") };
    QVERIFY(LaunchMessage::decode(message, &decoded));
    QCOMPARE(decoded, arguments);
}

void tst_LaunchMessage::logLineDescribesTheMessage_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("line");
    QTest::addRow("no arguments") << QStringLiteral("[]") << QStringLiteral("Started again without arguments");
    // Only arguments that need quotes get them: a stays bare, b c has a blank, and the empty one
    // would be invisible without them.
    QTest::addRow("arguments") << QStringLiteral("[\"a\",\"b c\",\"\"]")
                               << QStringLiteral("Started again with: a \"b c\" \"\"");
    QTest::addRow("escapes") << QStringLiteral("[\"x\\ny\",\"q\\\"\"]")
                             << QStringLiteral("Started again with: \"x\\ny\" \"q\\\"\"");
    QTest::addRow("other text") << QStringLiteral("hello") << QStringLiteral("Message: hello");
    QTest::addRow("other text on lines") << QStringLiteral("two\nlines") << QStringLiteral("Message: \"two\\nlines\"");
    QTest::addRow("json object") << QStringLiteral("{\"a\":1}") << QStringLiteral("Message: \"{\\\"a\\\":1}\"");
    // Valid JSON, but its items are not strings, so it counts as other text.
    QTest::addRow("array of numbers") << QStringLiteral("[1,2]") << QStringLiteral("Message: [1,2]");
    QTest::addRow("empty text") << QString() << QStringLiteral("Message: \"\"");
}

void tst_LaunchMessage::logLineDescribesTheMessage()
{
    QFETCH(QString, message);
    QFETCH(QString, line);
    QCOMPARE(LaunchMessage::describe(message), line);
}

QT_RAVLIN_TEST_MAIN(tst_LaunchMessage)
#include "tst_launchmessage.moc"
