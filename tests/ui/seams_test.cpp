// The text seam between the core's Windows-1251 and the windows, and the dialog seam.
#include "fake_dialogs.h"
#include "ui/qtext.h"

#include "text/cp1251.h"

#include <QtTest>

using namespace qm;

class SeamsTest : public QObject {
    Q_OBJECT
  private slots:
    void textRoundTrip() {
        const std::string cp = ru(u8"Вал ё № «50H7»");
        // ru converts the UTF-8 literal to Windows-1251. "Вал ё № «50H7»" has 14 characters, so it
        // takes 14 bytes.
        QCOMPARE(cp.size(), size_t(14)); // one byte a character
        QCOMPARE(toQ(cp), QStringLiteral("Вал ё № «50H7»"));
        QCOMPARE(fromQ(toQ(cp)), cp);
    }
    void refusesCharacterWithoutForm() {
        // "漢" has no Windows-1251 byte, so fromQ throws EncodingError. "№" and the comma convert.
        QVERIFY_THROWS_EXCEPTION(EncodingError, fromQ(QStringLiteral("漢")));
        QCOMPARE(fromQ(QStringLiteral("Ra3,2 №")), ru(u8"Ra3,2 №"));
    }
    void pathsKeepFileSystemBytes() {
        // Paths keep the file system's bytes, UTF-8 here, not Windows-1251. The round trip must
        // give back the same bytes.
        const std::string fs = "/tmp/\xd0\x92\xd0\xb0\xd0\xbb.qmp"; // UTF-8 on disk
        QCOMPARE(pathToQ(fs), QStringLiteral("/tmp/Вал.qmp"));
        QCOMPARE(pathFromQ(pathToQ(fs)), fs);
    }
    void fakeDialogsReplaceTheRealOnes() {
        test::FakeDialogs fake;
        fake.answers.enqueue(Dialogs::Answer::Yes);
        dialogs().message(nullptr, "a");
        QCOMPARE(dialogs().question(nullptr, "q", true), Dialogs::Answer::Yes);
        QCOMPARE(fake.messages, QStringList{"a"});
        // The one queued Yes is used up, so this question is answered No.
        QCOMPARE(dialogs().question(nullptr, "q", false), Dialogs::Answer::No);
    }
};

QTEST_MAIN(SeamsTest)
#include "seams_test.moc"
