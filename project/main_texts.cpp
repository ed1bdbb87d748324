/*
 * Builds the main window's caption and the fixed help and about texts. The Russian literals are
 * written in UTF-8 and passed through ru, giving the Windows-1251 lines the boxes show.
 */
#include "project/main_texts.h"

#include "text/cp1251.h"

namespace qm {

std::string mainCaption(const std::string& versionLabel, const std::string& title) {
    return "FQuillmark " + versionLabel + " " + title;
}

const StringList& helpText() {
    // Built once on first call and shared, so every caller gets the same lines by reference.
    static const StringList lines = {
        ru(u8"    Quillmark - среда разработки"),
        ru(u8" типовых конструкторско-технологических проектов."),
        ru(u8" Разрабатывается в свободное время, под себя,"),
        ru(u8" поэтому справки пока нет, и вообще есть кое какие недоработки."),
        ru(u8" Quillmark помогает в разработке как типовых"),
        ru(u8" так и обычных технологий мех. обработки"),
        ru(u8" более подробно в сдедующих версиях"),
    };
    return lines;
}

StringList aboutText(const std::string& authorship) {
    // Built anew on each call because the last line comes from the caller; the three empty strings
    // are the blank lines before it.
    StringList lines = {
        ru(u8"    Quillmark - среда разработки и выполнения"),
        ru(u8" типовых конструкторско-технологических проектов."),
        ru(u8" Логика типового проекта описывается на встроенным языке программирования."),
        ru(u8" Получаемый текст выводится в окне программы (потом переносится в электронные "
           u8"карты),"),
        ru(u8" графика вываодится в графическом редакторе КОМПАС-ГРАФИК(AО АСКОН, Россия)"),
        ru(u8" (предварительно необходимо подключить специальную"),
        ru(u8" библиотеку автоматизации AKompasQMARK.rtw) "),
        ru(u8" Проект дорабатывается."),
        "",
        "",
        "",
    };
    lines.push_back(authorship);
    return lines;
}

} // namespace qm
