#include "board/sharing/LessonLink.h"

#include <QtTest/QtTest>

using Board::LessonLink;

class tst_LessonLink : public QObject
{
    Q_OBJECT

private slots:
    void readsALink();
    void takesNoOtherText_data();
    void takesNoOtherText();
    void nobodyCanGuessOne();
};

void tst_LessonLink::readsALink()
{
    const auto link = LessonLink::fromText(QStringLiteral(" http://192.168.1.5:4640/#class-7b\n"));
    QVERIFY(link);
    QCOMPARE(link->door, QUrl(QStringLiteral("http://192.168.1.5:4640/")));
    QCOMPARE(link->lesson, QStringLiteral("class-7b"));
    QCOMPARE(link->text(), QStringLiteral("http://192.168.1.5:4640/#class-7b"));
    QCOMPARE(link->socket(), QUrl(QStringLiteral("ws://192.168.1.5:4640/socket")));

    const auto safe = LessonLink::fromText(QStringLiteral("https://me:word@school.example/page?q=1#a"));
    QVERIFY(safe);
    QCOMPARE(safe->text(), QStringLiteral("https://school.example/#a"));
    QCOMPARE(safe->socket(), QUrl(QStringLiteral("wss://school.example/socket")));
}

void tst_LessonLink::takesNoOtherText_data()
{
    QTest::addColumn<QString>("text");
    const QString door = QStringLiteral("http://a/#");
    QTest::addRow("nothing") << QString();
    QTest::addRow("no name") << door;
    QTest::addRow("65 letters") << door + QString(65, QLatin1Char('a'));
    QTest::addRow("another letter") << door + QStringLiteral("a.b");
    QTest::addRow("a line after it") << door + QStringLiteral("ab%0A");
    QTest::addRow("no host") << QStringLiteral("http:///#ab");
    QTest::addRow("another scheme") << QStringLiteral("file:///tmp/#ab");
    QTest::addRow("no scheme") << QStringLiteral("192.168.1.5:4640/#ab");
    QTest::addRow("1001 letters") << QStringLiteral("http://a/") + QString(989, QLatin1Char('b')) +
                                         QStringLiteral("#ab");
}

void tst_LessonLink::takesNoOtherText()
{
    QFETCH(QString, text);
    QVERIFY(!LessonLink::fromText(text));
}

// 16 bytes are 22 letters of base64.
void tst_LessonLink::nobodyCanGuessOne()
{
    const QUrl door(QStringLiteral("http://a:1/"));
    const LessonLink one = LessonLink::fresh(door), two = LessonLink::fresh(door);
    QCOMPARE(one.lesson.size(), 22);
    QVERIFY(one.lesson != two.lesson);
    QVERIFY(LessonLink::fromText(one.text()));
    QCOMPARE(LessonLink::fromText(one.text())->lesson, one.lesson);
}

QTEST_APPLESS_MAIN(tst_LessonLink)
#include "tst_LessonLink.moc"
