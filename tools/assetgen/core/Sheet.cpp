/*
 * Lays out the sink's pictures with their names on one large sheet and cuts it into pages. Chosen
 * entries are scaled and labelled first, then placed left to right on shelves, with a heading
 * whenever the folder changes. Placement also records the heights where a cut crosses no row;
 * after everything is painted over the checkerboard, the last loop cuts there. Items point into
 * the sink's entries, so those must stay in place throughout.
 */
#include "core/Sheet.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

// The picture at its drawn size in design units.
Canvas atDrawnScale(const AssetEntry& e) {
    double s = e.drawnScale;
    if (std::fabs(s - std::round(s)) < 1e-9 && s >= 1)
        return e.pixels.scaled(static_cast<int>(std::round(s)));
    // Other scales sample backwards: at 1.5 a 10-pixel width becomes 15, and output x = 14 reads
    // source 14 / 1.5 = 9. The minimum of 1 keeps tiny pictures from vanishing.
    int w = std::max(1, static_cast<int>(std::lround(e.pixels.width() * s)));
    int h = std::max(1, static_cast<int>(std::lround(e.pixels.height() * s)));
    Canvas out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out.put(x, y, e.pixels.at(static_cast<int>(x / s), static_cast<int>(y / s)));
    return out;
}

std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

}  // namespace

std::vector<Canvas> contactSheet(AssetSink& sink, const std::vector<std::string>& prefixes,
                                 int width, int pageHeight) {
    struct Item {
        const AssetEntry* e;
        Canvas pic;
        Canvas label;
        int x = 0, y = 0;
    };
    TextStyle labelStyle;
    labelStyle.size = 11;
    labelStyle.bold = false;
    labelStyle.color = pal::Grey4;
    labelStyle.align = TextStyle::Align::Left;
    TextStyle headStyle = labelStyle;
    headStyle.size = 20;
    headStyle.bold = true;
    headStyle.color = pal::Gold3;

    std::vector<Item> items;
    for (const auto& [path, e] : sink.entries()) {
        if (e.pixels.empty()) continue;
        bool keep = prefixes.empty();
        for (const auto& p : prefixes) keep = keep || path.starts_with(p);
        if (!keep) continue;
        std::string name =
            path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
        items.push_back({&e, atDrawnScale(e), sink.text().render(name, labelStyle)});
    }

    if (items.empty()) return {};

    // Shelf packing, a new shelf (with a heading) for every folder.
    const int gap = 12;
    int x = gap, y = gap, shelf = 0;
    std::string folder;
    std::vector<std::pair<Canvas, Point>> headings;
    std::vector<int> shelfTops{0};  // where a page may be cut
    for (auto& it : items) {
        std::string f = folderOf(it.e->path);
        // A slot is as wide as the larger of picture and label, so a long name does not run into
        // its neighbour.
        int w = std::max(it.pic.width(), it.label.width());
        int h = it.pic.height() + it.label.height() + 2;
        // Compared with the previous item alone, so a folder whose items are not adjacent gets a
        // heading for each run.
        if (f != folder) {
            if (!folder.empty()) y += shelf + gap * 2;
            // Recorded above the heading, so a page cut here keeps the heading with its first row.
            shelfTops.push_back(y - gap / 2);
            Canvas head = sink.text().render(f + "/", headStyle);
            headings.push_back({head, {gap, y}});
            y += head.height() + gap / 2;
            x = gap;
            shelf = 0;
            folder = f;
        } else if (x + w > width - gap) {
            x = gap;
            y += shelf + gap;
            shelfTops.push_back(y - gap / 2);
            shelf = 0;
        }
        it.x = x;
        it.y = y;
        x += w + gap;
        shelf = std::max(shelf, h);
    }
    int height = y + shelf + gap;
    int sheetWidth = width;
    // A picture wider than the requested width still gets placed, and the sheet grows to hold it.
    for (auto& it : items) sheetWidth = std::max(sheetWidth, it.x + it.pic.width() + gap);

    // A dark checkerboard shows transparency.
    Canvas sheet(sheetWidth, std::max(height, 1));
    for (int yy = 0; yy < sheet.height(); ++yy)
        for (int xx = 0; xx < sheet.width(); ++xx)
            sheet.put(xx, yy,
                      ((xx / 8 + yy / 8) % 2) ? Rgba{44, 44, 54, 255} : Rgba{36, 36, 46, 255});
    for (auto& [head, at] : headings) sheet.blit(head, at.x, at.y);
    for (auto& it : items) {
        sheet.blit(it.pic, it.x, it.y);
        sheet.blit(it.label, it.x, it.y + it.pic.height() + 2);
    }
    shelfTops.push_back(sheet.height());
    std::vector<Canvas> pages;
    int top = 0;
    for (size_t i = 1; i < shelfTops.size(); ++i) {
        bool last = i + 1 == shelfTops.size();
        int next = last ? sheet.height() : shelfTops[i + 1];
        // Cuts at this shelf when including it would pass the limit. With tops 0, 6, 500, 900, a
        // bottom of 1200 and a limit of 1000, the shelf at 900 would end at 1200, so the pages are
        // 0-900 and 900-1200.
        if (last || next - top > pageHeight) {
            int cut = last ? sheet.height() : std::max(shelfTops[i], top + 1);
            if (cut <= top) continue;
            pages.push_back(sheet.cropped(0, top, sheet.width(), cut - top));
            top = cut;
        }
    }
    return pages;
}

}  // namespace assetgen
