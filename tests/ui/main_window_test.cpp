// The main window: its controls and hints, the table's rules, constructor mode, the slide show,
// the panels, the help texts and the accessible names.
#include "main_window_fixture.h"

#include "ui/language_reference.h"

#include "ui/start_picture.h"
#include "ui/tf_rezult_window.h"

#include <QAccessible>
#include <QClipboard>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolBar>

using namespace qm;
using namespace qm::test;

// Each slot gets a fresh harness whose main window is already shown, which the sizes and key input
// depend on.
class MainWindowTest : public QObject {
    Q_OBJECT
  private:
    std::unique_ptr<MainWindowHarness> h;

    // Types `text` into the current cell and presses Enter; the model gets what the cell took.
    void typeIntoCell(int row, int column, const QString& text) {
        // Editors closed by earlier calls are deleted later; flushing those deletions keeps
        // findChild from finding a stale editor.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // earlier editors
        h->grid()->setCurrentCell(row, column);
        // The first key opens the cell's editor (where typing is allowed), the rest go into it.
        QTest::keyClicks(h->grid(), text.left(1));
        // No editor means the cell refused editing, so only the first key reached the grid and
        // nothing more is typed.
        if (auto* editor = h->grid()->viewport()->findChild<QLineEdit*>()) {
            QTest::keyClicks(editor, text.mid(1));
            QTest::keyClick(editor, Qt::Key_Return);
            // Without this, the caller would read the model before the queued commit had reached
            // it.
            QCoreApplication::processEvents(); // the delegate commits on a queued call
        }
    }
    // Replaces the model's rows and reloads the grid so that both agree; this does not mark the
    // project modified, which rowButtons relies on.
    void setRows(const std::vector<TableRow>& rows) {
        h->session.doc.table.rows = rows;
        h->main().table()->reload();
    }
    // isHidden reads the group's own flag, independent of whether its parents are visible.
    bool shown(const char* group) { return !h->find<QGroupBox>(group)->isHidden(); }

  private slots:
    void init() {
        h = std::make_unique<MainWindowHarness>();
        h->main().show();
    }
    void cleanup() { h.reset(); }

    void toolBarHasEveryCommandInOrder() {
        QStringList hints;
        for (QAction* a : h->find<QToolBar>("ToolBar1")->actions())
            hints << (a->isSeparator() ? QStringLiteral("|") : a->toolTip());
        QCOMPARE(hints, (QStringList{"Новый",
                                     "Открыть файл проекта",
                                     "Записать проект",
                                     "|",
                                     "Запуск проекта на выполнение",
                                     "|",
                                     "Редактор кода",
                                     "|",
                                     "Режим конструктора",
                                     "|",
                                     "Показывать результат в окне",
                                     "|",
                                     "Допуски",
                                     "Калькулятор",
                                     "Распределение припуска",
                                     "|",
                                     "Валы",
                                     "|",
                                     "SQL Data Form",
                                     "Чертёж",
                                     "Стоп (Esc)"}));
        // TB_Stop stays disabled until a run starts, while TB_Run is available at once.
        for (const char* later : {"TB_Stop"})
            QVERIFY2(!h->action(later)->isEnabled(), later);
        QVERIFY(h->action("TB_Run")->isEnabled());
        QCOMPARE(h->action("TB_Run")->statusTip(), QStringLiteral("Запуск проекта на выполнение"));
        QCOMPARE(h->find<QComboBox>("SlideChooser")->statusTip(), QStringLiteral("Выбор слайда"));
    }

    // With no slides the counter reads "слайд 0 из 0", a different form from the "1 из 2" shown
    // once slides exist.
    void startsUnnamedWithFourEmptyRows() {
        QCOMPARE(h->main().windowTitle(), QStringLiteral("FQuillmark " QM_VERSION " Безымянный"));
        QCOMPARE(h->counter(), QStringLiteral("слайд 0 из 0"));
        QCOMPARE(h->find<QComboBox>("SlideChooser")->count(), 0);
        QTableWidget* g = h->grid();
        QCOMPARE(g->rowCount(), 4);
        QStringList header;
        for (int c = 0; c < 4; ++c)
            header << g->horizontalHeaderItem(c)->text();
        QCOMPARE(header, (QStringList{"Тип данных", "Переменная", "Значение", "Примечание"}));
        // The widths users know, or wider where the header font would cut a title off.
        const int known[] = {61, 54, 45};
        const QFontMetrics fm(g->horizontalHeader()->font());
        for (int c = 0; c < 3; ++c) {
            QVERIFY(g->columnWidth(c) >= known[c]);
            QVERIFY(g->columnWidth(c) > fm.horizontalAdvance(header[c]));
            QVERIFY(g->columnWidth(c) <= std::max(known[c], fm.horizontalAdvance(header[c]) + 14));
        }
        QCOMPARE(g->rowHeight(0), 18);
        QVERIFY(!shown("GroupTableEditor"));
        QVERIFY(!shown("GroupSlideEditor"));
        QCOMPARE(h->find<QLabel>("SlideImage")->size(), QSize(500, 350));
        QVERIFY(h->find<QMenu>("ViewMenu")->actions().isEmpty());
        QVERIFY(!h->find<QMenu>("ViewMenu")->menuAction()->isEnabled());

        // FakeDialogs registers itself when constructed, so creating it here still catches the
        // dialog; with no project open, the open dialog starts in the program's folder.
        FakeDialogs fake; // the open dialog starts in the program's folder
        h->action("N_Open")->trigger();
        QCOMPARE(fake.fileDialogs, QStringList{"Открыть проект|" + pathToQ(programFolder()) +
                                               "|Файлы Quillmark (*.qmp);;Все файлы (*)"});
    }

    // "Примечание" takes whatever width the other three leave.
    void lastColumnTakesTheRest() {
        // With columns of 61, 80 and 45 and a viewport 1000 px wide, column 3 must be 814;
        // processEvents lets the resize and the relayout run first.
        QTableWidget* g = h->grid();
        for (int width : {500, 800}) {
            h->main().resize(width + 600, 800);
            g->setColumnWidth(1, 80);
            QCoreApplication::processEvents();
            const int others = g->columnWidth(0) + g->columnWidth(1) + g->columnWidth(2);
            QCOMPARE(g->columnWidth(3), g->viewport()->width() - others);
        }
    }

    // Outside constructor mode only the value column takes typing; in constructor mode all four
    // do. Both the model and the grid must show what the cell kept.
    void editingRulesByColumnAndMode() {
        FakeDialogs fake;
        struct Case {
            bool constructorMode;
            int column;
            bool takes;
        } cases[] = {{false, 0, false}, {false, 1, false}, {false, 2, true}, {false, 3, false},
                     {true, 0, true},   {true, 1, true},   {true, 2, true},  {true, 3, true}};
        for (const Case& c : cases) {
            // The mode is entered once and kept, because triggering the toggle again would leave
            // it; the cases are ordered so that all of the normal-mode cases come first.
            if (c.constructorMode && !h->action("TB_Constructor")->isChecked())
                h->enterConstructorMode(fake);
            setRows({{"", "", "", ""}});
            typeIntoCell(0, c.column, "Ab");
            const std::string cell = h->session.doc.table.rows[0][size_t(c.column)];
            QVERIFY2((cell == "Ab") == c.takes, qPrintable(QStringLiteral("column %1 mode %2: %3")
                                                               .arg(c.column)
                                                               .arg(c.constructorMode)
                                                               .arg(toQ(cell))));
            QCOMPARE(h->grid()->item(0, c.column)->text(), toQ(cell));
        }
        QVERIFY(h->session.modified);
    }

    // A character the project file cannot hold is refused with a box; the cell keeps its text.
    void cellRefusesCharacterWithoutForm() {
        // Setting the text in code passes the same check as typing: one error box, and both the
        // model and the cell keep "50".
        FakeDialogs fake;
        setRows({{ru(u8"число"), "D", "50", ""}});
        h->grid()->item(0, ColValue)->setText(QStringLiteral("5漢"));
        QCOMPARE(fake.errors.size(), 1);
        QCOMPARE(h->session.doc.table.rows[0][ColValue], "50");
        QCOMPARE(h->grid()->item(0, ColValue)->text(), QStringLiteral("50"));
    }

    // Row buttons act on the row of the current cell; each test row is named n with the value
    // n+"v".
    void rowButtons() {
        FakeDialogs fake;
        h->enterConstructorMode(fake);
        auto press = [&](const char* button, int selectedRow) {
            h->grid()->setCurrentCell(selectedRow, 1);
            h->find<QPushButton>(button)->click();
        };
        auto rows = [](const QStringList& names) {
            std::vector<TableRow> out;
            for (const QString& n : names)
                out.push_back({"t", fromQ(n), fromQ(n + "v"), ""});
            return out;
        };
        setRows(rows({"a", "b", "c"}));
        press("BtnRowUp", 0); // first data row: nothing
        QCOMPARE(h->modelRows(), (QStringList{"a=av", "b=bv", "c=cv"}));
        // A button that does nothing must not mark the project modified.
        QVERIFY(!h->session.modified);
        // Moving a row up swaps it with the one above, and the selection follows it to its new
        // place.
        press("BtnRowUp", 2);
        QCOMPARE(h->modelRows(), (QStringList{"a=av", "c=cv", "b=bv"}));
        QCOMPARE(h->grid()->currentRow(), 1);
        press("BtnRowDown", 2); // last row: nothing
        QCOMPARE(h->modelRows(), (QStringList{"a=av", "c=cv", "b=bv"}));
        press("BtnRowDown", 0);
        QCOMPARE(h->modelRows(), (QStringList{"c=cv", "a=av", "b=bv"}));
        QCOMPARE(h->grid()->currentRow(), 1);
        // With the second row selected the LAST row goes.
        press("BtnRowDelete", 1);
        QCOMPARE(h->modelRows(), (QStringList{"c=cv", "a=av"}));
        QCOMPARE(h->gridRows(), h->modelRows());
        // A new empty row is added at the end, whichever row is selected.
        press("BtnRowAdd", 0);
        QCOMPARE(h->modelRows(), (QStringList{"c=cv", "a=av", "="}));
        QCOMPARE(h->gridRows(), h->modelRows());
        QVERIFY(h->session.modified);

        setRows(rows({"x"}));
        // The table never drops below one data row; cancelling the edit then leaves the rows
        // unchanged.
        press("BtnRowDelete", 0); // a single data row stays
        QCOMPARE(h->modelRows(), (QStringList{"x=xv"}));
        press("BtnCancelEdit", 0);
        QCOMPARE(h->modelRows(), (QStringList{"x=xv"}));
    }

    void contextMenuCaption() {
        setRows({{ru(u8"размер"), "d1", "40h6", ru(u8"диаметр вала")}, {"", "L", "5", "&x"}});
        QTableWidget* g = h->grid();
        // The first menu action's text is the comment, three spaces, then name=value.
        auto caption = [&](int row) {
            g->setCurrentCell(row, 0);
            // The point falls on row 0, yet row 1's caption comes out, so the menu follows the
            // current cell rather than the point.
            emit g->customContextMenuRequested(QPoint(5, 5));
            auto* menu = h->find<QMenu>("PopupMenu1");
            const QString text = menu->actions().value(0)->text();
            menu->close();
            return text;
        };
        QCOMPARE(caption(0), QStringLiteral("диаметр вала   d1=40h6"));
        QCOMPARE(caption(1), QStringLiteral("&&x   L=5")); // shown as "&x", not as a mnemonic
    }

    // A wrong code leaves the mode off with both editor groups hidden; the right code turns it on.
    void accessCodeWrongThenRight() {
        FakeDialogs fake;
        QAction* toggle = h->action("TB_Constructor");
        h->typeCodeOnNextPress(fake, QStringLiteral("123"));
        toggle->trigger();
        QVERIFY(!toggle->isChecked());
        QVERIFY(!shown("GroupTableEditor"));
        QVERIFY(!shown("GroupSlideEditor"));

        h->typeCodeOnNextPress(fake, QStringLiteral("947"));
        toggle->trigger();
        QVERIFY(toggle->isChecked());
        QVERIFY(shown("GroupTableEditor"));
        QVERIFY(shown("GroupSlideEditor"));

        // With onExec cleared, a password dialog would be rejected, so the later toggles show that
        // no code is asked again; execCount confirms that only the two first presses opened it.
        fake.onExec = nullptr; // not asked again
        toggle->trigger();
        QVERIFY(!toggle->isChecked());
        QVERIFY(!shown("GroupTableEditor"));
        QVERIFY(!shown("GroupSlideEditor"));
        toggle->trigger();
        QVERIFY(toggle->isChecked());
        QVERIFY(shown("GroupTableEditor"));
        QCOMPARE(fake.execCount, 2);
    }

    void slideNavigationCounterAndDeletion() {
        FakeDialogs fake;
        QTemporaryDir dir;
        h->main().openProject(projectWithSlides(dir.path(), 6));
        QVERIFY2(fake.errors.isEmpty(), qPrintable(fake.errors.join('\n')));
        auto* chooser = h->find<QComboBox>("SlideChooser");
        auto* comment = h->find<QPlainTextEdit>("SlideComment");
        // Slide k's picture has a red value of k*30, so slide 1 reads 30 and slide 5 reads 150.
        auto red = [&] {
            return qRed(h->find<QLabel>("SlideImage")->pixmap().toImage().pixel(10, 10));
        };
        QCOMPARE(chooser->count(), 6);
        QCOMPARE(h->counter(), QStringLiteral("1 из 6"));
        QCOMPARE(red(), 30);

        chooser->setCurrentIndex(3);
        // QComboBox emits activated only on a user's choice, so it is emitted by hand after
        // setCurrentIndex.
        emit chooser->activated(3);
        QCOMPARE(h->counter(), QStringLiteral("4 из 6"));
        h->find<QPushButton>("BtnNextSlide")->click();
        QCOMPARE(h->counter(), QStringLiteral("5 из 6"));
        QCOMPARE(chooser->currentText(), QStringLiteral("s5"));
        QCOMPARE(comment->toPlainText(), QStringLiteral("comment 5"));
        QCOMPARE(red(), 150);
        h->find<QPushButton>("BtnNextSlide")->click();
        // Next and previous stop at the ends instead of wrapping around.
        h->find<QPushButton>("BtnNextSlide")->click(); // on the last: nothing
        QCOMPARE(h->counter(), QStringLiteral("6 из 6"));
        for (int i = 0; i < 6; ++i)
            h->find<QPushButton>("BtnPrevSlide")->click(); // stops on the first
        QCOMPARE(h->counter(), QStringLiteral("1 из 6"));
        QCOMPARE(red(), 30);

        // "Удалить" takes the slide shown; the comment stays, the counter empties.
        h->find<QPushButton>("BtnNextSlide")->click();
        // Moving between slides alone does not mark the project modified.
        QVERIFY(!h->session.modified);
        h->find<QPushButton>("BtnDeleteSlide")->click();
        QCOMPARE(fake.messages.last(), QStringLiteral("Слайд удален"));
        QCOMPARE(h->session.doc.vizor.slideCount(), 5);
        // After the second slide is deleted, s3 moves to index 1, both in the document and in the
        // chooser.
        QCOMPARE(toQ(h->session.doc.vizor.slide(1).name), QStringLiteral("s3"));
        QCOMPARE(chooser->count(), 5);
        QCOMPARE(chooser->itemText(1), QStringLiteral("s3"));
        QCOMPARE(h->counter(), QString());
        QCOMPARE(comment->toPlainText(), QStringLiteral("comment 2"));
        // The picture is no longer slide 2's red of 60.
        QVERIFY(red() != 60);
        QVERIFY(h->session.modified);
        QVERIFY(fake.errors.isEmpty());
    }

    // A picture that cannot be loaded: the box, and the start picture with the comment.
    void slideWithoutPicture() {
        FakeDialogs fake;
        QTemporaryDir dir;
        const QString path = projectWithSlides(dir.path(), 2);
        QFile::remove(dir.path() + "/Image/p2.png");
        h->main().openProject(path);
        // Only the first picture is loaded on open, so the missing second one raises no error
        // until it is shown.
        QVERIFY(fake.errors.isEmpty());
        auto* picture = h->find<QLabel>("SlideImage");
        QCOMPARE(qRed(picture->pixmap().toImage().pixel(10, 10)), 30);
        h->find<QPushButton>("BtnNextSlide")->click();
        QCOMPARE(fake.errors.size(), 1);
        QVERIFY(fake.errors[0].contains("p2.png"));
        QCOMPARE(h->counter(), QStringLiteral("2 из 2"));
        QCOMPARE(h->find<QPlainTextEdit>("SlideComment")->toPlainText(),
                 QStringLiteral("comment 2"));
        // The error box names the file, the counter and comment still move on, and the label falls
        // back to the start picture.
        QCOMPARE(picture->pixmap().toImage(), startPicture().toImage());
    }

    // The copy button puts the panel's text on the clipboard verbatim, tab included; the result
    // toggle shows it split into lines and hides it again.
    void copyTextAndResultToggle() {
        h->main().textPanel()->setPlainText("строка 1\n\tстрока 2");
        h->find<QPushButton>("BtnCopyText")->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("строка 1\n\tстрока 2"));

        QAction* toggle = h->action("TB_ShowResult");
        toggle->trigger();
        QVERIFY(h->windows.result->isVisible());
        QCOMPARE(h->windows.result->lines(), (QStringList{"строка 1", "\tстрока 2"}));
        toggle->trigger();
        QVERIFY(!h->windows.result->isVisible());
    }

    void panelsKeepTabsAndDoNotWrap() {
        for (QPlainTextEdit* p : {h->main().textPanel(), h->main().techPanel()}) {
            QCOMPARE(p->lineWrapMode(), QPlainTextEdit::NoWrap);
            // Tab must insert a tab into the panel rather than move focus.
            QVERIFY(!p->tabChangesFocus());
        }
        const QString family = h->main().textPanel()->font().family();
        QVERIFY2(family == "Courier New" || family == "Liberation Mono", qPrintable(family));
        QCOMPARE(h->main().textPanel()->objectName(), QStringLiteral("RichEdit1"));
        QCOMPARE(h->main().techPanel()->objectName(), QStringLiteral("RichEdit3"));
    }

    void helpTexts() {
        FakeDialogs fake;
        // the message of a machine without the reference, even where the package is installed
        setLanguageReferencePlaces({QDir(QDir::tempPath()).filePath("qm-no-such/index.html")});
        h->action("N_Help")->trigger();
        h->action("N_HelpLanguage")->trigger();
        h->action("N_About")->trigger();
        QCOMPARE(fake.messages.size(), 3);
        const QStringList help = fake.messages[0].split('\n');
        QCOMPARE(help.size(), 7);
        QCOMPARE(help.first(), QStringLiteral("    Quillmark - среда разработки"));
        QCOMPARE(help.last(), QStringLiteral(" более подробно в сдедующих версиях"));
        QCOMPARE(fake.messages[1],
                 QStringLiteral("Пока этой справки нет, можно посмотреть файлы проектов"));
        const QStringList about = fake.messages[2].split('\n');
        QCOMPARE(about.first(), QStringLiteral("    Quillmark - среда разработки и выполнения"));
        QCOMPARE(about.mid(about.size() - 5),
                 (QStringList{" Проект дорабатывается.", "", "", "", "Quillmark " QM_VERSION}));
        setLanguageReferencePlaces({});
    }

    // Both table commands start disabled; if they are triggered anyway, each answers with the same
    // message.
    void disabledTableCommandsSayWhy() {
        FakeDialogs fake;
        for (const char* name : {"TB_OpenTable", "TB_SaveTable"}) {
            QAction* a = h->action(name);
            QVERIFY(!a->isEnabled());
            a->setEnabled(true); // reached some other way
            a->trigger();
        }
        QCOMPARE(fake.messages,
                 QStringList(2, "Команды Открыть и Сохранить таблицу пока не работают"));
    }

    // Every control a user can act on is named for screen readers and AT-SPI automation.
    void everyControlHasAnAccessibleName() {
        FakeDialogs fake;
        // Constructor mode is entered first so that the editor groups are visible and checked as
        // well.
        h->enterConstructorMode(fake); // the editor groups are shown too
        const QList<QAccessible::Role> interactive = {
            QAccessible::PushButton,     QAccessible::CheckBox,     QAccessible::ComboBox,
            QAccessible::Table,          QAccessible::EditableText, QAccessible::ButtonMenu,
            QAccessible::ButtonDropDown, QAccessible::MenuItem};
        QStringList unnamed;
        int checked = 0;
        std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
            // Returning on an invisible node also skips its whole subtree.
            if (!node || node->state().invisible) return;
            if (interactive.contains(node->role())) {
                ++checked;
                if (node->text(QAccessible::Name).trimmed().isEmpty())
                    unnamed << (node->object()
                                    ? node->object()->objectName() + QStringLiteral(" (") +
                                          node->object()->metaObject()->className() + ")"
                                    : QStringLiteral("?"));
            }
            if (node->role() == QAccessible::Table) return; // its cells are the table's data
            for (int i = 0; i < node->childCount(); ++i)
                walk(node->child(i));
        };
        walk(QAccessible::queryAccessibleInterface(&h->main()));
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
        // The lower bound stops an early end of the walk from passing with nothing checked.
        QVERIFY(checked >= 25); // the walk reached the tool bar, the groups and the panels
    }
};

// QTEST_MAIN creates the application and runs every private slot in order.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
