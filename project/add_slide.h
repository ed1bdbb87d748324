// Adding a slide to the project: the checks of the slide editor, the slide record and where its
// picture is stored. The picture is copied byte for byte, so a JPEG stays the same JPEG under
// the same name and the main window loads it by that name.
#pragma once

#include "project/model.h"

#include <string>

namespace qm {

// Why the slide cannot be added, checked in this order: no picture chosen ("Отсутствует
// изображение слайда"), then a slide with exactly this name (case-sensitive) ("Ошибка! Слайд с
// таким именем уже существует"). Empty when it may be added; an empty name is a name like any
// other. Windows-1251 texts.
std::string addSlideRefusal(const CSVizor& vizor, bool pictureChosen, const std::string& name);

// The slide's picture name: the file name of `sourcePath` (as the file system spells it)
// without its folder, as the Windows-1251 text the project file stores. Throws EncodingError
// when the name has a character without a Windows-1251 form.
std::string slidePictureName(const std::string& sourcePath);

// Appends the slide {name, picture name of sourcePath, comment} to the slides, then stores its
// picture: the folder workDir + "Image" is created when missing (a failure there shows in the
// write), and the bytes of `sourcePath` replace the file of that name inside it (atomically;
// nothing is copied when the source is that file already). Returns the path written to, as the
// file system spells it. Throws FileError when the picture cannot be read or written; the
// slide stays appended. Throws EncodingError (nothing appended) like slidePictureName.
std::string addSlide(CSVizor& vizor, const std::string& name, const std::string& sourcePath,
                     const StringList& comment);

// The notice after the picture was stored: the source path, " сохранен в ", the target path.
// UTF-8, like the paths it joins, so a folder with any name shows as it is.
std::string pictureSavedMessage(const std::string& sourcePath, const std::string& targetPath);

} // namespace qm
