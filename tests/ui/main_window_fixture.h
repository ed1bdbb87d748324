// A whole desktop session for main-window tests: the session, every window, and helpers to find
// the main window's controls by their names and to build projects on disk.
#pragma once

#include "fake_dialogs.h"
#include "ui/main_slides.h"
#include "ui/main_table.h"
#include "ui/qtext.h"
#include "ui/session.h"
#include "ui/tf_quillmark.h"
#include "ui/windows.h"

#include "text/cp1251.h"
#include "text/lines.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <memory>

namespace qm::test {

inline QString sourceDir() {
    return qEnvironmentVariable("QM_SOURCE_DIR");
}

// Copies the shaft example with its pictures into `dir`; returns the project's path.
inline QString copyShaft(const QString& dir) {
    const QString from = sourceDir() + "/examples/shaft/";
    QDir(dir).mkpath("Image");
    for (const QString& name : QDir(from + "Image").entryList(QDir::Files))
        QFile::copy(from + "Image/" + name, dir + "/Image/" + name);
    QFile::copy(from + "shaft.qmp", dir + "/shaft.qmp");
    return dir + "/shaft.qmp";
}

// Writes a project file from UTF-8 lines, as the program writes them.
inline void writeProjectFile(const QString& path, const QStringList& lines) {
    writeLineFile(pathFromQ(path), fromQ(lines));
}

inline QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// A project in `dir` with one row and `count` slides "s1"... whose pictures are plain colours
// (slide k: red k*30) and whose comments are "comment k".
inline QString projectWithSlides(const QString& dir, int count) {
    QDir(dir).mkpath("Image");
    QStringList lines = {"проект", "",        "данные",       "", "параметр", "число", "D",
                         "50",     "диаметр", "конец данных", "", "слайды",   ""};
    for (int k = 1; k <= count; ++k) {
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(QColor(k * 30, 0, 0));
        img.save(QStringLiteral("%1/Image/p%2.png").arg(dir).arg(k));
        lines << "слайд" << QStringLiteral("s%1").arg(k) << QStringLiteral("p%1.png").arg(k)
              << QStringLiteral("comment %1").arg(k) << "конец слайда";
    }
    lines << ""
          << "конец описания слайдов"
          << "дополнительная информация"
          << "заметка"
          << "конец дополнительной информации"
          << ""
          << "код проекта"
          << "PRINTF('x');";
    const QString path = dir + "/slides.qmp";
    writeProjectFile(path, lines);
    return path;
}

class MainWindowHarness {
  public:
    MainWindowHarness() : windows(session) {}

    Session session;
    Windows windows;

    TFQuillmark& main() { return *windows.main; }

    template <class T> T* find(const char* name) {
        T* w = windows.main->findChild<T*>(QString::fromLatin1(name));
        if (!w) qFatal("no control %s", name);
        return w;
    }
    QAction* action(const char* name) { return find<QAction>(name); }
    QTableWidget* grid() { return find<QTableWidget>("StringGrid1"); }
    QString counter() { return find<QLabel>("SlideCounter")->text(); }

    // Enters constructor mode with the right access code typed into the password dialog.
    void typeCodeOnNextPress(FakeDialogs& fake, const QString& code) {
        fake.onExec = [code](QWidget* dlg) {
            dlg->findChild<QLineEdit*>(QStringLiteral("Password"))->setText(code);
            return int(QDialog::Accepted);
        };
    }
    void enterConstructorMode(FakeDialogs& fake) {
        typeCodeOnNextPress(fake, QStringLiteral("947"));
        action("TB_Constructor")->trigger();
    }

    // The data rows of the project's table as "name=value" texts.
    QStringList modelRows() {
        QStringList out;
        for (const auto& row : session.doc.table.rows)
            out << toQ(row[ColName]) + "=" + toQ(row[ColValue]);
        return out;
    }
    QStringList gridRows() {
        QStringList out;
        for (int r = 0; r < grid()->rowCount(); ++r)
            out << grid()->item(r, ColName)->text() + "=" + grid()->item(r, ColValue)->text();
        return out;
    }
};

} // namespace qm::test
