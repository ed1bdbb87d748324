// The help menu's language reference: the first place that holds the page opens in the browser;
// with none, the old message stays; a browser that cannot start is reported.
#include "main_window_fixture.h"

#include "ui/language_reference.h"

#include <QTemporaryDir>

using namespace qm;
using namespace qm::test;

namespace {

const QString kNoReference =
    QStringLiteral("Пока этой справки нет, можно посмотреть файлы проектов");

void writePage(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("<!DOCTYPE html><title>x</title>");
}

} // namespace

class LanguageReferenceTest : public QObject {
    Q_OBJECT
  private:
    std::unique_ptr<MainWindowHarness> h;
    QTemporaryDir dir;

    QString place(const char* name) { return dir.path() + "/" + name + "/reference/index.html"; }
    void help() { h->action("N_HelpLanguage")->trigger(); }

  private slots:
    void init() { h = std::make_unique<MainWindowHarness>(); }
    void cleanup() {
        h.reset();
        setLanguageReferencePlaces({});
    }

    // Places that do not hold the page (a folder of that name included) leave the message.
    void noPageKeepsTheMessage() {
        FakeDialogs fake;
        QDir().mkpath(place("folder"));
        setLanguageReferencePlaces({place("missing"), place("folder")});
        help();
        QCOMPARE(fake.messages, QStringList{kNoReference});
        QVERIFY(fake.openedUrls.isEmpty());
        QVERIFY(fake.errors.isEmpty());
    }

    // The first place that holds it wins, as a local file URL; no message.
    void firstExistingPlaceOpens() {
        const QString installed = place("share"), built = place("build");
        writePage(built);
        setLanguageReferencePlaces({place("missing"), installed, built});
        {
            FakeDialogs fake;
            help();
            QCOMPARE(fake.openedUrls, QList<QUrl>{QUrl::fromLocalFile(built)});
            QVERIFY(fake.messages.isEmpty());
        }
        writePage(installed);
        FakeDialogs fake;
        help();
        QCOMPARE(fake.openedUrls, QList<QUrl>{QUrl::fromLocalFile(installed)});
        QVERIFY(fake.openedUrls.first().isLocalFile());
    }

    // A page that is there but no browser opens it: an error naming the file, not "no help".
    void browserThatFailsIsReported() {
        const QString page = place("share");
        writePage(page);
        setLanguageReferencePlaces({page});
        FakeDialogs fake;
        fake.openFails = true;
        help();
        QCOMPARE(fake.openedUrls.size(), 1);
        QCOMPARE(fake.errors.size(), 1);
        QVERIFY2(fake.errors.first().contains(QDir::toNativeSeparators(page)),
                 qPrintable(fake.errors.first()));
        QVERIFY(fake.messages.isEmpty());
    }

    // Installed beside the executable first, the configured docdir last; never the build tree.
    void realPlacesStartBesideTheExecutable() {
        const QStringList places = languageReferencePlaces();
        QVERIFY(!places.isEmpty());
        const QString appDir = QCoreApplication::applicationDirPath();
        QVERIFY2(places.first().endsWith("/reference/index.html"), qPrintable(places.first()));
        QVERIFY2(places.first().startsWith(QDir::cleanPath(appDir + "/..") + "/"),
                 qPrintable(places.first()));
        QVERIFY(QDir::isAbsolutePath(places.last()));
        QVERIFY(!places.contains(QDir::cleanPath(appDir + "/../doc/reference/index.html")));
    }
};

QTEST_MAIN(LanguageReferenceTest)
#include "language_reference_test.moc"
