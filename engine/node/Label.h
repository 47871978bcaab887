#pragma once
// Text. Bitmap-font labels read the text BMFont format (.fnt + page pictures); system-font
// labels find a font by family name through fontconfig and fall back, run by run, to a font
// that has the glyphs (Korean, Japanese). The content size follows the text (design units).
// Anchor (0.5, 0.5). A label whose font cannot be read draws nothing and has size 0.
#include <memory>
#include <string>
#include <vector>

#include "engine/node/Node.h"

namespace eng {

class Assets;
class Texture;
class BMFont;

enum class TextAlign { Left, Center, Right };

class Label : public Node {
  public:
    // `fntPath` is relative to the asset root. Text is UTF-8.
    static Ref<Label> createWithBMFont(Assets& assets, const std::string& fntPath,
                                       const std::string& text);
    // `pointSize` is the text height in design units.
    static Ref<Label> createWithSystemFont(Assets& assets, const std::string& text,
                                           const std::string& family, float pointSize);
    explicit Label(Assets& assets);
    ~Label() override;

    void setString(const std::string& text);
    const std::string& string() const { return text_; }
    // Horizontal alignment of lines inside the label (matters with several lines or a wrap
    // box).
    void setAlignment(TextAlign a);
    TextAlign alignment() const { return align_; }
    // A wrap box: lines longer than `width` wrap at spaces (0 = no wrapping); a non-zero
    // height fixes the content height. (0, 0) turns it off.
    void setDimensions(float width, float height);
    Size dimensions() const { return dimensions_; }

    bool isBMFont() const { return isBMFont_; }
    const std::string& fontPath() const { return fontPath_; }  // .fnt path or family name
    float fontSize() const { return pointSize_; }
    // False when the font could not be read (the label draws nothing).
    bool hasFont() const;

    void draw(Renderer& renderer, const Affine& world, uint8_t opacity) override;
    std::string describe() const override;

  private:
    struct Glyph {
        int page;
        Rect src;  // in the page picture, pixels, y down
        Vec2 pos;  // bottom-left in label coordinates
    };
    void layout();
    void layoutBMFont();
    void layoutSystem(float renderScale);

    Assets& assets_;
    std::string text_;
    std::string fontPath_;
    std::string family_;
    bool isBMFont_ = false;
    float pointSize_ = 0;
    TextAlign align_ = TextAlign::Left;
    Size dimensions_;

    std::shared_ptr<const BMFont> bmfont_;
    std::vector<Ref<Texture>> pages_;
    std::vector<Glyph> glyphs_;

    Ref<Texture> rendered_;  // system font: the text drawn once
    float renderedScale_ = 0;
};

}  // namespace eng
