/*
 * Checks whether a slide may be added, builds its record and copies its picture into the project's
 * Image folder. The editor calls addSlideRefusal first, then addSlide, then pictureSavedMessage
 * with the path that addSlide returned.
 */
#include "project/add_slide.h"

#include "text/cp1251.h"
#include "text/lines.h"

#include <filesystem>
#include <system_error>

namespace qm {

namespace fs = std::filesystem;

std::string addSlideRefusal(const CSVizor& vizor, bool pictureChosen, const std::string& name) {
    if (!pictureChosen) return ru(u8"Отсутствует изображение слайда");
    for (const CSlide& s : vizor.slides)
        if (s.name == name) return ru(u8"Ошибка! Слайд с таким именем уже существует");
    return {};
}

std::string slidePictureName(const std::string& sourcePath) {
    return utf8ToCp1251(fs::path(sourcePath).filename().string());
}

// True when both paths name one existing file (a picture chosen from the Image folder itself).
static bool sameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    return fs::equivalent(a, b, ec) && !ec;
}

std::string addSlide(CSVizor& vizor, const std::string& name, const std::string& sourcePath,
                     const StringList& comment) {
    // The picture name is derived before the append, so an encoding failure throws while the slide
    // list is still untouched.
    CSlide slide{name, slidePictureName(sourcePath), comment};
    vizor.appendSlide(slide);
    std::error_code ignored;
    fs::create_directories(slideImageFolder(vizor), ignored);
    const std::string target = slideImagePath(vizor, slide);
    // A failed equivalence check, such as a target that does not exist yet, counts as different
    // files, so the copy happens.
    if (!sameFile(sourcePath, target)) writeFileAtomically(target, readFileBytes(sourcePath));
    return target;
}

std::string pictureSavedMessage(const std::string& sourcePath, const std::string& targetPath) {
    return sourcePath + u8" сохранен в " + targetPath;
}

} // namespace qm
