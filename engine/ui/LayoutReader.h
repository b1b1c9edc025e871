#pragma once
// Builds widget trees from our JSON layout files.
//
// A file is one object:
//   { "version": 1, "root": WIDGET }
// and a WIDGET is an object whose "type" is one of
//   Node, Panel, Button, ImageView, Text, TextBMFont, TextField, LoadingBar,
//   ScrollView, ListView, PageView
// ("Node" makes a plain ui::Widget, "Panel" a ui::Layout). Keys every widget
// reads (all optional except "type"):
//   name          string
//   pos           [x, y]     position in the parent's space, y up, design units
//   size          [w, h]     content size (for Button, ImageView, LoadingBar
//                            it also stretches the picture to that size; for
//                            Text and TextField it fixes the text area;
//                            TextBMFont takes its glyphs' size instead)
//   anchor        [ax, ay]   0..1 (default 0, 0; Text and TextBMFont 0.5, 0.5)
//   scale         number or [sx, sy]
//   rotation      number     degrees, clockwise
//   z             integer    local z-order
//   tag           integer
//   actionTag     integer
//   visible       bool
//   opacity       integer 0..255
//   color         [r, g, b]  integers 0..255
//   cascadeOpacity, cascadeColor   bool
//   touchEnabled  bool       (default per class: on for Button, TextField,
//                            ScrollView, ListView, PageView; off otherwise)
//   swallowTouches bool      (default true)
//   enabled       bool
//   bright        bool
//   children      [WIDGET, ...]  (a list view's items, a page view's pages)
// Keys of one type:
//   Panel, ScrollView, ListView, PageView:
//                 image (background picture), bgColor [r, g, b],
//                 bgOpacity 0..255, clipping bool,
//                 capInsets [left, top, right, bottom] (of the background picture)
//   ScrollView, ListView: direction "vertical" | "horizontal", scrollBar bool,
//                 innerSize [w, h] (ScrollView)
//   ListView:     itemMargin number
//   Button:       image (normal), pressed, disabled (pictures), title string
//                 ("text" when there is no "title"),
//                 fontSize number, fontName string, titleColor [r, g, b],
//                 capInsets (of all three pictures)
//   ImageView:    image, capInsets
//   Text:         text, fontSize, fontName, textColor [r, g, b] or [r, g, b, a],
//                 shadow bool, shadowColor [r, g, b, a], shadowOffset [x, y],
//                 hAlign "left" | "center" | "right", vAlign "top" | "center" | "bottom"
//   TextBMFont:   text, font (the .fnt file)
//   TextField:    text, placeholder, maxLength integer (> 0 turns the limit on),
//                 fontSize, fontName, textColor
//   LoadingBar:   image, percent number 0..100, direction "left" | "right", capInsets
// capInsets [left, top, right, bottom], numbers 0 or above, in pixels of the
// picture: makes it a nine-slice picture (see Picture.h) whose corners keep
// their size while the edges and the middle stretch to the widget's size, e.g.
//   { "type": "ImageView", "image": "panel_dark.png", "size": [560, 400],
//     "capInsets": [32, 32, 32, 32] }
// Pictures are sprite-frame names or picture files (Picture::load); a picture
// found nowhere leaves the widget without it and logs a warning naming the
// file and the key; the tree is still built. Unknown keys are ignored.
//
// Errors: a file that cannot be read, text that is not JSON, a missing or
// unsupported "version", a missing "root", a missing or unknown "type", a
// key with a value of the wrong type or out of range (a size below 0, a
// number too large for a float), or widgets nested more than 64 deep gives
// nullptr and one error line (engine::Log) naming the file and the key's
// path, e.g.
//   layout 'UI_Main.json': root.children[2](BtClose).pos: expected [x, y]
//
// Files are found through engine::FileUtils (search paths). The result is
// autoreleased: add it to a parent or retain it. Main thread only; nothing
// here re-enters.
#include <string>

#include "engine/ui/Widget.h"

namespace engine::ui {

class LayoutReader {
public:
    static constexpr int kVersion = 1;

    static Widget* createFromFile(const std::string& file);
    // `source` names the text in messages.
    static Widget* createFromString(const std::string& json, const std::string& source);
};

}  // namespace engine::ui
