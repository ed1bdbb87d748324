// The slide editor, the result window, the additional-information window, the password dialog
// and the splash window.
#include "fake_dialogs.h"
#include "ui/memo_lines.h"
#include "ui/password_dlg.h"
#include "ui/qtext.h"
#include "ui/session.h"
#include "ui/tf_add_slide.h"
#include "ui/tf_dop_text.h"
#include "ui/tf_first.h"
#include "ui/tf_rezult_window.h"

#include "text/cp1251.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace qm;

namespace {

// Reads the whole file; a file that cannot be opened yields a fixed marker instead of an empty
// array, so a missing target shows up as that marker when compared with real bytes.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// A small picture with a pattern, so a picture written back can be told from another one.
QImage pattern(QColor color) {
    // The 16 by 12 picture gets a black diagonal where y is x modulo 12, so columns 12 to 15 wrap
    // back to rows 0 to 3; the pattern is not symmetric, so a flipped or swapped copy does not
    // compare equal.
    QImage image(16, 12, QImage::Format_RGB32);
    image.fill(color);
    for (int x = 0; x < 16; ++x)
        image.setPixel(x, x % 12, qRgb(0, 0, 0));
    return image;
}

// qFatal ends the whole test run when the picture cannot be written, because no later check would
// mean anything; the path is returned so the call can be used inline.
QString savePicture(const QString& path, QColor color, const char* format) {
    if (!pattern(color).save(path, format)) qFatal("cannot write %s", qPrintable(path));
    return path;
}

// A missing button makes QVERIFY2 record a failure and return from this helper only, so the
// calling test goes on and fails at its next check.
void click(QWidget* window, const char* button) {
    QPushButton* b = window->findChild<QPushButton*>(button);
    QVERIFY2(b, button);
    b->click();
}

} // namespace

// init builds a fresh fake dialog set, session and editor before each test, and cleanup destroys
// the editor before the session it was constructed from.
class SmallWindowsTest : public QObject {
    Q_OBJECT
  private:
    // One temporary folder serves every test of the object, so files written by earlier tests,
    // such as those under Image, stay there for later ones.
    QTemporaryDir tmp;
    std::unique_ptr<Session> session;
    std::unique_ptr<TFAddSlide> editor;
    std::unique_ptr<test::FakeDialogs> fake;

    QString path(const QString& name) const { return tmp.filePath(name); }
    // A slash is appended because stored pictures land in workDir followed by "Image/", as the
    // expected target paths show.
    void useFolder(const QString& folder) { session->doc.vizor.workDir = pathFromQ(folder + "/"); }
    // Opens the editor, chooses `picture` through the dialog and fills name and comment.
    void fillEditor(const QString& picture, const QString& name, const QString& comment = {}) {
        editor->show();
        // The path is queued before the click because the fake open dialog hands out the next
        // queued path when the button asks for a file.
        fake->openPaths.enqueue(picture);
        click(editor.get(), "OpenPicture");
        editor->findChild<QLineEdit*>("SlideName")->setText(name);
        editor->findChild<QPlainTextEdit*>("SlideComment")->setPlainText(comment);
    }
    // The label's pixmap comes back as an image, so it can be compared with the picture file after
    // a format conversion.
    QImage preview() const { return editor->findChild<QLabel*>("Preview")->pixmap().toImage(); }

  private slots:
    void init() {
        QVERIFY(tmp.isValid());
        fake = std::make_unique<test::FakeDialogs>();
        session = std::make_unique<Session>();
        editor = std::make_unique<TFAddSlide>(*session);
        // Pictures stored by the editor therefore go to the temporary folder's Image subfolder.
        useFolder(tmp.path());
    }
    void cleanup() {
        editor.reset();
        session.reset();
        fake.reset();
    }

    void addingTwiceWithOneNameIsRefused() {
        const QString picture = savePicture(path("a.png"), Qt::red, "PNG");
        // The spy counts slideAdded emissions; each carries the slide name as its first argument.
        QSignalSpy added(editor.get(), &TFAddSlide::slideAdded);
        fillEditor(picture, "Вал", "первая\nвторая");
        click(editor.get(), "AddSlide");
        QCOMPARE(added.count(), 1);
        QCOMPARE(added[0][0].toString(), QStringLiteral("Вал"));
        QVERIFY(session->modified);
        QVERIFY(!editor->isVisible());
        // section takes the recorded dialog entry from its third '|'-separated field to the end,
        // which holds the file filter.
        QCOMPARE(fake->fileDialogs.first().section('|', 2),
                 QStringLiteral("Изображения (*.jpg *.jpeg *.bmp *.png);;Все файлы (*)"));

        // The same name is used again with no comment, so the refusal depends on the name alone.
        fillEditor(picture, "Вал");
        click(editor.get(), "AddSlide");
        QCOMPARE(fake->messages.last(),
                 QStringLiteral("Ошибка! Слайд с таким именем уже существует"));
        QCOMPARE(added.count(), 1);
        QVERIFY(editor->isVisible());
        QCOMPARE(session->doc.vizor.slideCount(), 1);
        // The comment typed with a newline is stored as two separate lines.
        QCOMPARE(session->doc.vizor.slides[0].comment, fromQ(QStringList{"первая", "вторая"}));
    }

    void withoutPictureEvenAfterReopeningAFilledEditor() {
        const QString noPicture = QStringLiteral("Отсутствует изображение слайда");
        editor->show();
        // With nothing chosen at all, the add is refused with the missing-picture message.
        click(editor.get(), "AddSlide");
        QCOMPARE(fake->messages, QStringList{noPicture});

        const QString picture = savePicture(path("b.bmp"), Qt::green, "BMP");
        fillEditor(picture, "Втулка", "текст");
        QVERIFY(editor->pictureChosen());
        // Both sides are brought to the preview's pixel format, since the label may keep the
        // picture in another format than the file decodes to.
        QCOMPARE(preview(), QImage(picture).convertToFormat(preview().format()));
        editor->close();
        // Closing drops the chosen picture but, as the next checks show, keeps the typed name and
        // comment.
        QVERIFY(!editor->pictureChosen());
        editor->show();
        QVERIFY(preview() != QImage(picture).convertToFormat(preview().format()));
        QCOMPARE(editor->findChild<QLineEdit*>("SlideName")->text(), QStringLiteral("Втулка"));
        QCOMPARE(editor->findChild<QPlainTextEdit*>("SlideComment")->toPlainText(), "текст");
        click(editor.get(), "AddSlide");
        // The second refusal proves that a filled name and comment do not make up for the picture
        // dropped on close.
        QCOMPARE(fake->messages, (QStringList{noPicture, noPicture}));
        QCOMPARE(session->doc.vizor.slideCount(), 0);
    }

    void aJpegIsStoredByteForByteUnderItsName() {
        const QString picture = savePicture(path("Эскиз вала.jpg"), Qt::blue, "JPEG");
        // An empty slide name is accepted here.
        fillEditor(picture, "");
        click(editor.get(), "AddSlide");
        const QString target = path("Image/Эскиз вала.jpg");
        // The copy must match the source byte for byte and keep its file name, spaces and Cyrillic
        // letters included.
        QCOMPARE(fileBytes(target), fileBytes(picture));
        QCOMPARE(fake->messages, QStringList{picture + " сохранен в " + target});
        QCOMPARE(session->doc.vizor.slideCount(), 1);
        // The slide stores only the file name, not the folder.
        QCOMPARE(toQ(session->doc.vizor.slides[0].image), QStringLiteral("Эскиз вала.jpg"));
        QCOMPARE(session->doc.vizor.slides[0].name, std::string());
    }

    // workDir of a project that was never saved is the program's folder.
    void aNeverSavedProjectStoresInTheProgramFolder() {
        // A new session is made without useFolder, so its workDir keeps the default a never-saved
        // project has.
        session = std::make_unique<Session>();
        editor = std::make_unique<TFAddSlide>(*session);
        const QString name =
            QStringLiteral("small-windows-%1.png").arg(QCoreApplication::applicationPid());
        const QString picture = savePicture(path(name), Qt::yellow, "PNG");
        fillEditor(picture, "s");
        click(editor.get(), "AddSlide");
        const QString target = QCoreApplication::applicationDirPath() + "/Image/" + name;
        const QByteArray stored = fileBytes(target);
        // The file and folder are removed before any comparison, because a failing QCOMPARE
        // returns at once and would leave them behind; rmdir removes the folder only when it is
        // empty.
        QFile::remove(target);
        QDir().rmdir(QCoreApplication::applicationDirPath() + "/Image");
        QCOMPARE(stored, fileBytes(picture));
        QVERIFY(fake->errors.isEmpty());
    }

    // "Image" cannot be made under a regular file (permissions would not stop root).
    void aPictureThatCannotBeWrittenKeepsTheWindowOpen() {
        // The QFile is a temporary, so the empty file is created and closed at the end of this
        // statement.
        QFile(path("blocker")).open(QIODevice::WriteOnly);
        useFolder(path("blocker"));
        QSignalSpy added(editor.get(), &TFAddSlide::slideAdded);
        fillEditor(savePicture(path("c.png"), Qt::cyan, "PNG"), "Вал");
        click(editor.get(), "AddSlide");
        QCOMPARE(fake->errors.size(), 1);
        // The error names the intended target path followed by ": " and the reason.
        QVERIFY2(fake->errors[0].startsWith(path("blocker/Image/c.png") + ": "),
                 qPrintable(fake->errors[0]));
        QVERIFY(fake->messages.isEmpty());
        QVERIFY(editor->isVisible());
        QVERIFY(editor->pictureChosen());
        // The slide entry still goes into the project although the picture could not be written.
        QCOMPARE(session->doc.vizor.slideCount(), 1);
        QCOMPARE(added.count(), 1); // the chooser lists what the project holds
    }

    void aPictureThatDoesNotLoadChangesNothing() {
        QFile bad(path("broken.jpg"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("not a picture");
        bad.close();
        // The name is filled even though the picture fails to load.
        fillEditor(bad.fileName(), "x");
        QCOMPARE(fake->errors.size(), 1);
        QVERIFY(fake->errors[0].startsWith(bad.fileName() + ": "));
        QVERIFY(!editor->pictureChosen());

        const QString good = savePicture(path("good.png"), Qt::magenta, "PNG");
        fillEditor(good, "x");
        // A failed load after a good one keeps the good picture and its preview.
        fillEditor(bad.fileName(), "x");
        QVERIFY(editor->pictureChosen());
        QCOMPARE(preview(), QImage(good).convertToFormat(preview().format()));
        click(editor.get(), "AddSlide");
        // Adding then copies the good picture, not the broken one.
        QCOMPARE(fileBytes(path("Image/good.png")), fileBytes(good));
    }

    void technicalWritesTheBitmapAndSaysWhere() {
        // A home of the test's own, so no user's picture of that name is touched.
        const QByteArray home = qgetenv("HOME"), config = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(path("home")));
        qunsetenv("XDG_CONFIG_HOME");
        // The guard restores the environment on every exit, including the early return of a failed
        // QVERIFY; XDG_CONFIG_HOME is set again only when it had a value.
        auto restore = qScopeGuard([&] {
            qputenv("HOME", home);
            if (!config.isEmpty()) qputenv("XDG_CONFIG_HOME", config);
        });
        const QString picture = savePicture(path("d.png"), Qt::darkRed, "PNG");
        fillEditor(picture, "x");
        // The Technical button writes a bitmap and reports its path in a message.
        click(editor.get(), "Technical");
        QVERIFY2(fake->errors.isEmpty(), qPrintable(fake->errors.join('\n')));
        const QString prefix = QStringLiteral("Изображение записано в ");
        QVERIFY(fake->messages.last().startsWith(prefix));
        // The written path is whatever follows the fixed prefix in the last message.
        const QString written = fake->messages.last().mid(prefix.size());
        QVERIFY(written.startsWith(path("home/")));
        QVERIFY(written.endsWith("/Поршневое кольцо.BMP"));
        // "BM" is the signature at the start of every BMP file.
        QVERIFY(fileBytes(written).startsWith("BM"));
        // The decoded bitmap must equal the pattern drawn in dark red, so the chosen picture
        // itself was written.
        QCOMPARE(QImage(written).convertToFormat(QImage::Format_RGB32), pattern(Qt::darkRed));
    }

    void resultWindowShowsTheCaret() {
        TFRezultWindow w;
        w.setLines({"abc", "defgh", ""});
        w.show();
        // Waiting for the window to be exposed lets focus and key events reach the text area.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* caret = w.findChild<QLabel*>("CaretPanel");
        // The panel shows line and column, both counted from 1, padded with leading spaces.
        QCOMPARE(caret->text(), QStringLiteral("  1: 1"));
        QCOMPARE(caret->width(), 50);
        QPlainTextEdit* text = w.text();
        QVERIFY(text->isReadOnly());
        QCOMPARE(text->lineWrapMode(), QPlainTextEdit::NoWrap);
        text->setFocus();
        QTest::keyClick(text, Qt::Key_Down);
        QTest::keyClick(text, Qt::Key_End);
        QCOMPARE(caret->text(), QStringLiteral("  2: 6"));
        QTest::keyClick(text, Qt::Key_Left, Qt::ShiftModifier);
        // With Shift the cursor still moves one left, and the panel follows the cursor end of the
        // selection, giving column 5.
        QCOMPARE(caret->text(), QStringLiteral("  2: 5"));
        // The trailing empty line survives the round trip.
        QCOMPARE(w.lines(), (QStringList{"abc", "defgh", ""}));
        w.setLines({});
        // Clearing the lines resets the panel to the first position.
        QCOMPARE(caret->text(), QStringLiteral("  1: 1"));
    }

    // The lines go in and come out unchanged, also the trailing empty line and odd blanks.
    void textAreasKeepTheirLines_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("none") << QStringList{};
        QTest::newRow("one empty line") << QStringList{""};
        QTest::newRow("trailing empty line") << QStringList{"Автор", ""};
        QTest::newRow("inner empty lines") << QStringList{"", "a", "", "b"};
        QTest::newRow("no-break space and tab") << QStringList{QString("50\u00a0мм\tRa 3,2")};
    }
    void textAreasKeepTheirLines() {
        QFETCH(QStringList, lines);
        TFDopText dop;
        QSignalSpy edited(&dop, &TFDopText::edited);
        dop.setLines(lines);
        QCOMPARE(dop.lines(), lines);
        // Filling the lines from code emits no edited signal; only user edits do.
        QCOMPARE(edited.count(), 0);
        TFRezultWindow result;
        result.setLines(lines);
        QCOMPARE(result.lines(), lines);
    }

    void dopTextReportsTheUsersEdits() {
        TFDopText dop;
        dop.setLines({"a"});
        dop.show();
        QSignalSpy edited(&dop, &TFDopText::edited);
        dop.text()->moveCursor(QTextCursor::End);
        QTest::keyClicks(dop.text(), "b");
        QVERIFY(edited.count() > 0);
        // In QPlainTextEdit Shift+Return inserts a line separator instead of a new paragraph, and
        // lines() still splits there, giving three lines.
        QTest::keyClick(dop.text(), Qt::Key_Return, Qt::ShiftModifier); // a line separator
        QTest::keyClicks(dop.text(), "c");
        QCOMPARE(dop.lines(), (QStringList{"a", "b", "c"}));
        QCOMPARE(dop.text()->lineWrapMode(), QPlainTextEdit::NoWrap);
    }

    void passwordDialogTakesTheTypedText() {
        TPasswordDlg dlg;
        QCOMPARE(TPasswordDlg::accessCode(), QStringLiteral("947"));
        dlg.open();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QLineEdit* field = dlg.findChild<QLineEdit*>("Password");
        QVERIFY(field);
        QTest::keyClicks(field, "947");
        QCOMPARE(dlg.typedText(), QStringLiteral("947"));
        // The field echoes each typed character as an asterisk.
        QCOMPARE(field->displayText(), QStringLiteral("***"));
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));

        // clearText empties the typed text so the next opening starts blank.
        dlg.clearText();
        QCOMPARE(dlg.typedText(), QString());
        dlg.open();
        QTest::keyClicks(dlg.findChild<QLineEdit*>("Password"), "94");
        QTest::keyClick(&dlg, Qt::Key_Escape);
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        // Escape rejects the dialog but the typed text stays readable.
        QCOMPARE(dlg.typedText(), QStringLiteral("94"));
    }

    void splashFiresOnce() {
        TFFirst splash;
        QSignalSpy up(&splash, &TFFirst::timeUp);
        splash.start();
        QVERIFY(splash.isVisible());
        QCOMPARE(splash.size(), QSize(474, 195));
        QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
        // Grabbing the window checks that it paints to a non-empty image.
        QVERIFY(!splash.grab().toImage().isNull());
        QVERIFY(up.wait(3000));
        // The extra wait after the first timeUp confirms no second emission follows.
        QTest::qWait(1200);
        QCOMPARE(up.count(), 1);
        QVERIFY(splash.findChild<QLabel*>("VersionLabel")->text().endsWith(QM_VERSION));
    }

    // Every control can be reached by its name, for screen readers and automation.
    void everyControlHasAnAccessibleName() {
        TFRezultWindow result;
        TFDopText dop;
        TPasswordDlg dlg;
        TFFirst splash;
        for (QWidget* window : {static_cast<QWidget*>(editor.get()), static_cast<QWidget*>(&result),
                                static_cast<QWidget*>(&dop), static_cast<QWidget*>(&dlg),
                                static_cast<QWidget*>(&splash)}) {
            // Each window itself needs an accessible name.
            QVERIFY(!window->accessibleName().isEmpty());
            for (QWidget* w : window->findChildren<QWidget*>()) {
                // Unnamed widgets and those whose object name starts with "qt_" are skipped.
                if (w->objectName().isEmpty() || w->objectName().startsWith("qt_")) continue;
                QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
            }
        }
    }
};

// QTEST_MAIN runs every private slot as a test, with init before and cleanup after each.
QTEST_MAIN(SmallWindowsTest)
#include "small_windows_test.moc"
