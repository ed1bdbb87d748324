// The parameter editor "Переменная": filling from a row, the panels, the roughness chooser, the
// dimension rows composed on Enter and the arrows, "OK", "Cancel" and Escape, and the way from
// a double click on the main window's table.
#include "fake_dialogs.h"
#include "main_window_fixture.h"
#include "ui/qtext.h"
#include "ui/tf_var_edit.h"

#include "text/cp1251.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>
#include <functional>

using namespace qm;
using namespace qm::test;

namespace {

// Builds a four-cell row with the given type and value, the fixed name D and a fixed note, each
// converted by fromQ; the checks against ColName and ColNote rely on this order.
TableRow row(const QString& type, const QString& value) {
    return {fromQ(type), "D", fromQ(value), fromQ(QStringLiteral("диаметр"))};
}

// toQ converts the stored cell back to a QString for comparison.
QString typeOf(const TableRow& r) {
    return toQ(r[ColType]);
}
QString valueOf(const TableRow& r) {
    return toQ(r[ColValue]);
}

// The dialog's controls by their names.
struct Controls {
    explicit Controls(TFVarEdit& d) : dlg(d) {}
    TFVarEdit& dlg;
    // A missing control ends the run with qFatal, since a null pointer cannot be handed back to
    // the caller for use.
    template <class T> T* find(const char* name) {
        T* w = dlg.findChild<T*>(QLatin1String(name));
        if (!w) qFatal("no control %s", name);
        return w;
    }
    QComboBox* type() { return find<QComboBox>("ComboBoxType"); }
    QLineEdit* number() { return find<QLineEdit>("EditNumber"); }
    QLineEdit* roughness() { return find<QLineEdit>("EditRoughness"); }
    QRadioButton* ra() { return find<QRadioButton>("RadioButtonRa"); }
    QRadioButton* rz() { return find<QRadioButton>("RadioButtonRz"); }
    QComboBox* roughnessValue() { return find<QComboBox>("ComboBoxRoughness"); }
    QLineEdit* dimension() { return find<QLineEdit>("EditDimension"); }
    QTableWidget* rows() { return find<QTableWidget>("StringGridDimension"); }
    QPushButton* ok() { return find<QPushButton>("VarOKBtn"); }
    QPushButton* cancel() { return find<QPushButton>("VarCancelBtn"); }

    // Reads column 1, the value column, of every row in the dimension table.
    QStringList rowValues() {
        QStringList out;
        for (int r = 0; r < rows()->rowCount(); ++r)
            out << rows()->item(r, 1)->text();
        return out;
    }
    // Lists every entry the roughness chooser currently offers.
    QStringList seriesShown() {
        QStringList out;
        for (int i = 0; i < roughnessValue()->count(); ++i)
            out << roughnessValue()->itemText(i);
        return out;
    }
    // The cell editor open now (closed ones wait for their deletion).
    QLineEdit* openEditor() {
        // A closed editor stays a child of the viewport until its deferred deletion, so only a
        // visible one counts.
        for (QLineEdit* e : rows()->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible()) return e;
        return nullptr;
    }
    // Types `text` into the value cell of `r` as a user would (the first key opens the cell
    // editor) and ends with `key` in the editor.
    void typeIntoRow(int r, const QString& text, Qt::Key key) {
        rows()->setCurrentCell(r, 1);
        // The first character, sent as a key to the table, opens the cell editor with that
        // character in it; every text passed starts with a Latin-1 character and is not empty.
        QTest::keyClick(rows(), text.at(0).toLatin1());
        QLineEdit* editor = openEditor();
        QVERIFY(editor);
        QTest::keyClicks(editor, text.mid(1));
        // The last key decides how the edit ends: Return commits in place, an arrow commits and
        // moves to another row.
        QTest::keyClick(editor, key);
    }
};

class VarEditTest : public QObject {
    Q_OBJECT

    FakeDialogs* fake = nullptr;
    // Created in init and deleted in cleanup for each test.
    TFVarEdit* dlg = nullptr;

    // Opens the dialog on `r`; `script` acts on the shown dialog.
    bool edit(TableRow& r, const std::function<void(Controls&)>& script) {
        // The fake runs this in place of the dialog's exec: it shows the dialog, waits for
        // exposure, runs the script on it, hides it and returns the dialog's result as exec's
        // value.
        fake->onExec = [this, script](QWidget* w) {
            w->show();
            if (!QTest::qWaitForWindowExposed(w)) qWarning("dialog not exposed");
            Controls c(*dlg);
            script(c);
            const int result = dlg->result();
            dlg->hide();
            return result;
        };
        // editRow reports whether the row was changed.
        return dlg->editRow(r);
    }

  private slots:
    void init() {
        fake = new FakeDialogs;
        dlg = new TFVarEdit;
    }
    void cleanup() {
        // The dialog is deleted before the fake dialog set it was made alongside.
        delete dlg;
        delete fake;
    }

    void captionAndTypeItems() {
        Controls c(*dlg);
        QCOMPARE(dlg->windowTitle(), QStringLiteral("Переменная"));
        QStringList items;
        for (int i = 0; i < c.type()->count(); ++i)
            items << c.type()->itemText(i);
        // The order of these five items is what the Down key steps through in
        // numberChangedToDimension.
        QCOMPARE(items,
                 QStringList({"число", "строка", "размер", "шероховатость", "тип не определен"}));
    }

    void emptyNumberOpensWithZero() {
        TableRow r = row("число", "");
        QString shown;
        const bool changed = edit(r, [&](Controls& c) {
            shown = c.number()->text();
            QCOMPARE(dlg->visiblePanel(), VarPanel::Number);
            c.ok()->click();
        });
        // An empty number value opens as "0", and OK writes that "0" back.
        QCOMPARE(shown, QStringLiteral("0"));
        QVERIFY(changed);
        QCOMPARE(valueOf(r), QStringLiteral("0"));
        QCOMPARE(typeOf(r), QStringLiteral("число"));
        // Name and note are not touched by the editor.
        QCOMPARE(toQ(r[ColName]), QStringLiteral("D"));
        QCOMPARE(toQ(r[ColNote]), QStringLiteral("диаметр"));
    }

    void roughnessFromValue_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("rz");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("index");
        // Rz25 is not in the Rz series, so no item is current and the editable chooser shows its
        // placeholder text.
        QTest::newRow("Rz25") << "Rz25" << true << "Не определена" << -1;
        // 3.2 is the entry at index 3 of the Ra series.
        QTest::newRow("Ra3.2") << "Ra3.2" << false << "3.2" << 3;
        // Ra3 is in no Ra entry, so the chooser shows its non-standard text with no current item.
        QTest::newRow("Ra3") << "Ra3" << false << "Не стандартная" << -1;
        // An empty value opens on Ra with the result field holding "Ra" alone.
        QTest::newRow("empty") << "" << false << "Значение" << -1;
    }
    void roughnessFromValue() {
        QFETCH(QString, value);
        QFETCH(bool, rz);
        QFETCH(QString, shown);
        QFETCH(int, index);
        TableRow r = row("шероховатость", value);
        edit(r, [&](Controls& c) {
            QCOMPARE(dlg->visiblePanel(), VarPanel::Roughness);
            QCOMPARE(c.rz()->isChecked(), rz);
            QCOMPARE(c.ra()->isChecked(), !rz);
            QCOMPARE(c.roughnessValue()->currentText(), shown);
            QCOMPARE(c.roughnessValue()->currentIndex(), index);
            QCOMPARE(c.roughness()->text(), value.isEmpty() ? QStringLiteral("Ra") : value);
            // The Rz series offers 6 entries and the Ra series 9.
            QCOMPARE(c.seriesShown().size(), rz ? 6 : 9);
            c.cancel()->click();
        });
        // Cancel leaves the row value as it was.
        QCOMPARE(valueOf(r), value);
    }

    void roughnessChoicesBuildTheValue() {
        TableRow r = row("шероховатость", "Ra3.2");
        const bool changed = edit(r, [&](Controls& c) {
            // Switching to Rz resets the result to "Rz" and swaps in the Rz series.
            c.rz()->click();
            QCOMPARE(c.roughness()->text(), QStringLiteral("Rz"));
            QCOMPARE(c.seriesShown(), QStringList({"160", "80", "40", "20", "10", "5"}));
            QCOMPARE(c.roughnessValue()->currentText(), QStringLiteral("Не определена"));
            // Choosing an entry, then typing over it: the result follows the text each time.
            c.roughnessValue()->setCurrentIndex(3);
            // Entry 3 of the Rz series is "20", so the result becomes "Rz20".
            QCOMPARE(c.roughness()->text(), QStringLiteral("Rz20"));
            c.roughnessValue()->lineEdit()->selectAll();
            QTest::keyClicks(c.roughnessValue()->lineEdit(), "12");
            // Typed text replaces the chosen entry and the result is rebuilt as "Rz" followed by
            // "12".
            QCOMPARE(c.roughness()->text(), QStringLiteral("Rz12"));
            c.ok()->click();
        });
        QVERIFY(changed);
        QCOMPARE(typeOf(r), QStringLiteral("шероховатость"));
        QCOMPARE(valueOf(r), QStringLiteral("Rz12"));
    }

    void dimensionGradeEditedAndEntered() {
        TableRow r = row("размер", "40h6");
        edit(r, [&](Controls& c) {
            QCOMPARE(dlg->visiblePanel(), VarPanel::Dimension);
            QCOMPARE(c.dimension()->text(), QStringLiteral("40h6"));
            // 40h6 splits into the rows nominal 40, grade 6, letter h and two zero deviations.
            QCOMPARE(c.rowValues(), QStringList({"40", "6", "h", "0", "0"}));
            c.typeIntoRow(1, "7", Qt::Key_Return);
            QCOMPARE(c.rowValues(), QStringList({"40", "7", "h", "0", "0"}));
            // The result is rebuilt as nominal, letter, then grade: 40, h, 7 gives "40h7".
            QCOMPARE(c.dimension()->text(), QStringLiteral("40h7"));
            // Enter stayed in the table: the dialog is still open, the row not yet written.
            QVERIFY(dlg->isVisible());
            QCOMPARE(valueOf(r), QStringLiteral("40h6"));
            c.ok()->click();
        });
        QCOMPARE(typeOf(r), QStringLiteral("размер"));
        QCOMPARE(valueOf(r), QStringLiteral("40h7"));
    }

    void deviationRows_data() {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("result");
        // The empty-looking zeros in grade and letter drop out, and both deviations appear as
        // "(upper/lower)".
        QTest::newRow("both") << QStringList{"50", "0", "0", "+0.1", "-0.2"} << "50(+0.1/-0.2)";
        // With the upper deviation zero only the lower one is shown in brackets.
        QTest::newRow("lower") << QStringList{"50", "", "", "0", "-0.05"} << "50(-0.05)";
    }
    void deviationRows() {
        QFETCH(QStringList, rows);
        QFETCH(QString, result);
        TableRow r = row("размер", "");
        edit(r, [&](Controls& c) {
            // An empty value opens with nominal 0, empty grade and letter and zero deviations.
            QCOMPARE(c.rowValues(), QStringList({"0", "", "", "0", "0"}));
            QCOMPARE(c.dimension()->text(), QStringLiteral("0"));
            // Typed cells reach the result only by Enter or an arrow: the last key decides.
            for (int i = 0; i < 5; ++i)
                c.rows()->item(i, 1)->setText(rows[i]);
            // Setting items from code does not rebuild the result.
            QCOMPARE(c.dimension()->text(), QStringLiteral("0"));
            c.rows()->setCurrentCell(4, 1);
            QTest::keyClick(c.rows(), Qt::Key_Up);
            // Up from row 4 triggers the rebuild from all five rows.
            QCOMPARE(c.dimension()->text(), result);
            c.ok()->click();
        });
        QCOMPARE(valueOf(r), result);
    }

    void arrowsInACellEditorCompose() {
        TableRow r = row("размер", "50");
        edit(r, [&](Controls& c) {
            QCOMPARE(c.rowValues(), QStringList({"50", "0", "0", "0", "0"}));
            c.typeIntoRow(4, "-0.03", Qt::Key_Up);
            // Up from the cell editor in row 4 commits -0.03, rebuilds and moves to row 3.
            QCOMPARE(c.dimension()->text(), QStringLiteral("50(-0.03)"));
            QCOMPARE(c.rows()->currentRow(), 3);
            c.typeIntoRow(3, "0.01", Qt::Key_Down);
            // Down from row 3 commits 0.01 as the upper deviation, giving both in brackets, and
            // moves back to row 4.
            QCOMPARE(c.dimension()->text(), QStringLiteral("50(0.01/-0.03)"));
            QCOMPARE(c.rows()->currentRow(), 4);
            c.cancel()->click();
        });
        // Cancel throws away both composed changes.
        QCOMPARE(valueOf(r), QStringLiteral("50"));
    }

    void unknownTypeTextLeavesTheRow() {
        TableRow r = row("Размер", "40h6");
        const TableRow before = r;
        const bool changed = edit(r, [&](Controls& c) {
            // Type matching is exact, so "Размер" with a capital letter matches no item and falls
            // to the undefined type.
            QCOMPARE(c.type()->currentText(), QStringLiteral("тип не определен"));
            QCOMPARE(dlg->visiblePanel(), VarPanel::None);
            c.ok()->click();
        });
        // With no panel shown, OK reports no change and the row stays identical.
        QVERIFY(!changed);
        QCOMPARE(r, before);
    }

    void numberChangedToDimension() {
        TableRow r = row("число", "12.5");
        edit(r, [&](Controls& c) {
            QCOMPARE(c.number()->text(), QStringLiteral("12.5"));
            // The user steps through the chooser: "строка", then "размер".
            QTest::keyClick(c.type(), Qt::Key_Down);
            QCOMPARE(dlg->visiblePanel(), VarPanel::String);
            // Each newly shown panel starts empty, not with the previous type's value.
            QCOMPARE(c.find<QLineEdit>("EditString")->text(), QString());
            QTest::keyClick(c.type(), Qt::Key_Down);
            QCOMPARE(c.type()->currentText(), QStringLiteral("размер"));
            QCOMPARE(dlg->visiblePanel(), VarPanel::Dimension);
            // The dimension panel starts from the same defaults as an empty dimension value.
            QCOMPARE(c.dimension()->text(), QStringLiteral("0"));
            QCOMPARE(c.rowValues(), QStringList({"0", "", "", "0", "0"}));
            c.ok()->click();
        });
        QCOMPARE(typeOf(r), QStringLiteral("размер"));
        QCOMPARE(valueOf(r), QStringLiteral("0"));
    }

    void cancelAndEscapeLeaveTheRow_data() {
        // Also the number of the ways the dialog is left.
        QTest::addColumn<int>("how"); // 0 Cancel, 1 Escape, 2 Escape in a cell editor
        QTest::newRow("Cancel") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("Escape in a cell") << 2;
    }
    void cancelAndEscapeLeaveTheRow() {
        QFETCH(int, how);
        TableRow r = row("размер", "40h6");
        const bool changed = edit(r, [&](Controls& c) {
            // The dimension is changed to 45h6 first, so a leak of the change would be visible.
            c.typeIntoRow(0, "45", Qt::Key_Return);
            QCOMPARE(c.dimension()->text(), QStringLiteral("45h6"));
            if (how == 0) c.cancel()->click();
            if (how == 1) QTest::keyClick(c.rows(), Qt::Key_Escape);
            if (how == 2) {
                c.rows()->setCurrentCell(1, 1);
                QTest::keyClick(c.rows(), '8');
                QLineEdit* editor = c.openEditor();
                QVERIFY(editor);
                // Escape in a cell editor rejects the whole dialog, not just the open edit.
                QTest::keyClick(editor, Qt::Key_Escape);
            }
            QCOMPARE(dlg->result(), int(QDialog::Rejected));
            QVERIFY(!dlg->isVisible());
        });
        QVERIFY(!changed);
        QCOMPARE(valueOf(r), QStringLiteral("40h6"));
    }

    void dimensionThatDoesNotReadStaysUsable() {
        TableRow good = row("размер", "40h6");
        // This first opening fills the dimension rows from 40h6; the next opening relies on them.
        edit(good, [](Controls& c) { c.cancel()->click(); });
        QVERIFY(fake->errors.isEmpty());

        TableRow bad = row("размер", "H7");
        edit(bad, [&](Controls& c) {
            // Reported as the dialog opened; the result shows the value, the rows are the last.
            QCOMPARE(fake->errors.size(), 1);
            // The error mentions a value that is not a valid number.
            QVERIFY2(fake->errors[0].contains("не является правильным числом"),
                     qPrintable(fake->errors[0]));
            QCOMPARE(dlg->visiblePanel(), VarPanel::Dimension);
            QCOMPARE(c.dimension()->text(), QStringLiteral("H7"));
            // The rows keep the values left by the previous opening, since H7 could not be split.
            QCOMPARE(c.rowValues(), QStringList({"40", "6", "h", "0", "0"}));
            c.typeIntoRow(1, "9", Qt::Key_Return);
            // Editing a row rebuilds the result from those kept rows, replacing H7.
            QCOMPARE(c.dimension()->text(), QStringLiteral("40h9"));
            c.ok()->click();
        });
        QCOMPARE(valueOf(bad), QStringLiteral("40h9"));
    }

    void fieldsKeepTheirContentsBetweenOpenings() {
        TableRow rough = row("шероховатость", "Rz40");
        // This opening leaves the chooser on Rz with 40 selected.
        edit(rough, [](Controls& c) { c.cancel()->click(); });
        // A value with neither designation: only the result changes, the chooser stays on Rz.
        TableRow odd = row("шероховатость", "3.2");
        edit(odd, [&](Controls& c) {
            // A value without Ra or Rz goes only into the result field; radio and chooser keep
            // their last state.
            QCOMPARE(c.roughness()->text(), QStringLiteral("3.2"));
            QVERIFY(c.rz()->isChecked());
            QCOMPARE(c.roughnessValue()->currentText(), QStringLiteral("40"));
            c.ok()->click();
        });
        QCOMPARE(valueOf(odd), QStringLiteral("3.2"));
    }

    void textTheFileCannotHoldIsRefused() {
        TableRow r = row("строка", "сталь");
        const bool changed = edit(r, [&](Controls& c) {
            auto* field = c.find<QLineEdit>("EditString");
            QCOMPARE(field->text(), QStringLiteral("сталь"));
            // The check mark is refused on OK with one error and the dialog stays open.
            field->setText(QStringLiteral("сталь ✓"));
            c.ok()->click();
            QCOMPARE(fake->errors.size(), 1);
            QVERIFY(dlg->isVisible()); // nothing written, the text still there to mend
            field->setText(QStringLiteral("сталь 45"));
            // The corrected text is accepted and written.
            c.ok()->click();
        });
        QVERIFY(changed);
        QCOMPARE(valueOf(r), QStringLiteral("сталь 45"));
    }

    // The main window: a double click on a row in constructor mode edits that row; the change
    // is in the table and counts as unsaved.
    void doubleClickInConstructorMode() {
        // Setting the pointer to null keeps cleanup's delete harmless.
        delete dlg; // the session's own editor is used here
        dlg = nullptr;
        MainWindowHarness h;
        h.session.doc.table.rows = {row("размер", "40h6"), row("число", "3")};
        h.main().table()->reload();
        h.main().show();
        QVERIFY(QTest::qWaitForWindowExposed(&h.main()));
        auto doubleClick = [&](int r) {
            QTableWidget* grid = h.grid();
            // The click goes to the centre of the row's type cell.
            const QRect cell = grid->visualRect(grid->model()->index(r, ColType));
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        };
        int opened = 0;
        QString filled;
        std::function<void(Controls&)> script;
        auto onExec = [&](QWidget* w) {
            auto* edit = qobject_cast<TFVarEdit*>(w);
            // Any other dialog run through the fake is rejected at once and not counted.
            if (!edit) return int(QDialog::Rejected);
            ++opened;
            w->show();
            Controls c(*edit);
            filled = c.dimension()->text();
            script(c);
            w->hide();
            // The dialog's own result becomes exec's value, as in edit.
            return edit->result();
        };

        fake->onExec = onExec;
        doubleClick(0);
        // Outside constructor mode a double click opens no editor.
        QCOMPARE(opened, 0); // outside constructor mode a double click does nothing

        h.enterConstructorMode(*fake);
        // The hook is set again after entering constructor mode, which is handed the same fake, so
        // the editor script is the one in place for the double clicks.
        fake->onExec = onExec;
        script = [](Controls& c) { c.cancel()->click(); };
        doubleClick(0);
        QCOMPARE(opened, 1);
        QCOMPARE(filled, QStringLiteral("40h6"));
        // Cancel leaves the session unmodified.
        QVERIFY(!h.session.modified);

        script = [](Controls& c) {
            c.typeIntoRow(1, "7", Qt::Key_Return);
            c.ok()->click();
        };
        doubleClick(0);
        QCOMPARE(opened, 2);
        // The change reaches both the document model and the grid cell, while the name stays D.
        QCOMPARE(valueOf(h.session.doc.table.rows[0]), QStringLiteral("40h7"));
        QCOMPARE(h.grid()->item(0, ColValue)->text(), QStringLiteral("40h7"));
        QCOMPARE(h.grid()->item(0, ColName)->text(), QStringLiteral("D"));
        QVERIFY(h.session.modified);
        // The second row is untouched by an edit of the first.
        QCOMPARE(valueOf(h.session.doc.table.rows[1]), QStringLiteral("3"));
    }
};

} // namespace

// QTEST_MAIN runs every private slot as a test, with init before and cleanup after each.
QTEST_MAIN(VarEditTest)
#include "var_edit_test.moc"
