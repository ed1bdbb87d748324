#include "project/add_slide.h"

#include "project_fixtures.h"

#include <fstream>

using namespace qm;
using namespace qm::test;

namespace {

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// JPEG markers around bytes that no text conversion leaves alone.
const std::string jpegBytes = std::string("\xFF\xD8\xFF\xE0\0\r\n\x1A\x98\xC0", 10) + "\xFF\xD9";

} // namespace

class AddSlide : public ScratchFolder {
  protected:
    CSVizor vizor;
    void SetUp() override {
        ScratchFolder::SetUp();
        vizor.workDir = dir.string() + "/";
    }
};

TEST(AddSlideRefusal, ChecksThePictureFirstThenTheExactName) {
    CSVizor v;
    v.slides = {{ru(u8"Вал"), "a.jpg", {}}, {"", "b.jpg", {}}};
    const std::string noPicture = ru(u8"Отсутствует изображение слайда");
    const std::string exists = ru(u8"Ошибка! Слайд с таким именем уже существует");
    struct Case {
        bool picture;
        std::string name;
        std::string refusal;
    } cases[] = {
        {false, ru(u8"Вал"), noPicture}, // an existing name, but the picture is checked first
        {false, ru(u8"Новый"), noPicture},
        {true, ru(u8"Вал"), exists},
        {true, ru(u8"вал"), ""}, // names differ in case: a different slide
        {true, ru(u8"Вал "), ""},
        {true, "", exists}, // the empty name is a name like any other
        {true, ru(u8"Новый"), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(addSlideRefusal(v, c.picture, c.name), c.refusal) << cp1251ToUtf8(c.name);
    v.slides.clear();
    EXPECT_EQ(addSlideRefusal(v, true, ""), "");
}

// A Russian picture name: the project holds it in Windows-1251, the disk in UTF-8.
TEST_F(AddSlide, StoresThePictureByteForByteUnderItsName) {
    const std::string source = file(u8"Эскиз вала.jpg");
    writeBytes(source, jpegBytes);
    const StringList comment = {ru(u8"Первая строка"), "", "3"};
    vizor.slides = {{"old", "old.jpg", {}}};

    const std::string target = addSlide(vizor, ru(u8"Вал"), source, comment);

    EXPECT_EQ(target, dir.string() + u8"/Image/Эскиз вала.jpg");
    ASSERT_EQ(vizor.slideCount(), 2);
    const CSlide& s = vizor.slides.back();
    EXPECT_EQ(s.name, ru(u8"Вал"));
    EXPECT_EQ(s.image, ru(u8"Эскиз вала.jpg"));
    EXPECT_EQ(s.comment, comment);
    EXPECT_EQ(slideImagePath(vizor, s), target);
    EXPECT_EQ(readFileBytes(target), jpegBytes);
}

TEST_F(AddSlide, ReplacesAPictureOfThatNameAndKeepsOneChosenFromTheFolder) {
    fs::create_directories(dir / "Image");
    writeBytes(file("Image/p.png"), "old picture");
    writeBytes(file("p.png"), "new picture");
    addSlide(vizor, "a", file("p.png"), {});
    EXPECT_EQ(readFileBytes(file("Image/p.png")), "new picture");

    const std::string target = addSlide(vizor, "b", file("Image/p.png"), {});
    EXPECT_EQ(target, file("Image/p.png"));
    EXPECT_EQ(readFileBytes(target), "new picture");
    EXPECT_EQ(vizor.slideCount(), 2);
}

// "Image" cannot be created under a regular file: the slide was appended before the write.
TEST_F(AddSlide, AFailedWriteLeavesTheSlideAppended) {
    writeBytes(file("p.bmp"), "BM");
    writeBytes(file("blocker"), "");
    vizor.workDir = file("blocker") + "/";
    EXPECT_THROW(addSlide(vizor, "a", file("p.bmp"), {}), FileError);
    ASSERT_EQ(vizor.slideCount(), 1);
    EXPECT_EQ(vizor.slides[0].image, "p.bmp");
}

TEST_F(AddSlide, AnUnreadableSourceFailsAfterTheAppend) {
    EXPECT_THROW(addSlide(vizor, "a", file("missing.jpg"), {}), FileError);
    EXPECT_EQ(vizor.slideCount(), 1);
}

// A name the project file cannot hold is refused before anything changes.
TEST_F(AddSlide, ANameWithoutWindows1251FormAppendsNothing) {
    writeBytes(file(u8"漢.jpg"), jpegBytes);
    EXPECT_THROW(addSlide(vizor, "a", file(u8"漢.jpg"), {}), EncodingError);
    EXPECT_EQ(vizor.slideCount(), 0);
    EXPECT_FALSE(fs::exists(dir / "Image"));
}
