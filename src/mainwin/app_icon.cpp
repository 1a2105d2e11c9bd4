#include "mainwin/app_icon.h"

#include <QPixmap>

namespace jovik {
namespace {

// 32 x 32, a handful of colours: the one-line display above a few keys.
const char* const kIconXpm[] = {"32 32 6 1",
                                ". c None",
                                "k c #000000",
                                "g c #808080",
                                "l c #C0FFC0",
                                "w c #FFFFFF",
                                "o c #FFC0FF",
                                "................................",
                                "..kkkkkkkkkkkkkkkkkkkkkkkkkkkk..",
                                "..kggggggggggggggggggggggggggk..",
                                "..kggggggggggggggggggggggggggk..",
                                "..kggkkkkkkkkkkkkkkkkkkkkkkggk..",
                                "..kggkllllllllllllllllllllkggk..",
                                "..kggklllllllllkkkkkkkkkllkggk..",
                                "..kggkllllllllllllllllllllkggk..",
                                "..kggkllllllllllllllllllllkggk..",
                                "..kggklllllllllkkkkkkkkkllkggk..",
                                "..kggkllllllllllllllllllllkggk..",
                                "..kggkkkkkkkkkkkkkkkkkkkkkkggk..",
                                "..kggggggggggggggggggggggggggk..",
                                "..kggggggggggggggggggggggggggk..",
                                "..kggwwwwggwwwwggwwwwggooooggk..",
                                "..kggwwwwggwwwwggwwwwggooooggk..",
                                "..kggwwwwggwwwwggwwwwggooooggk..",
                                "..kggwwwwggwwwwggwwwwggooooggk..",
                                "..kggggggggggggggggggggggggggk..",
                                "..kggwwwwggwwwwggwwwwggooooggk..",
                                "..kggwwwwggwwwwggwwwwggooooggk..",
                                "..kggwwwwggwwwwggwwwwggooooggk..",
                                "..kggwwwwggwwwwggwwwwggooooggk..",
                                "..kggggggggggggggggggggggggggk..",
                                "..kggwwwwggwwwwggwwwwggooooggk..",
                                "..kggwwwwggwwwwggwwwwggooooggk..",
                                "..kggwwwwggwwwwggwwwwggooooggk..",
                                "..kggwwwwggwwwwggwwwwggooooggk..",
                                "..kggggggggggggggggggggggggggk..",
                                "..kggggggggggggggggggggggggggk..",
                                "..kkkkkkkkkkkkkkkkkkkkkkkkkkkk..",
                                "................................"};

}  // namespace

QIcon AppIcon() {
  return QIcon(QPixmap(kIconXpm));
}

}  // namespace jovik
