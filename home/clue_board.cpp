/*
 * Pins locked items to a cork board and sells them for crystals. refresh() takes the keys from
 * clue_candidates and deals them onto eight reused cards. A press copies the card's item into
 * item_showing_*, item_show() draws that copy in the well below, and unlock_item() charges
 * Global's diamonds, clears the item's lock, records the key in pass_record and refreshes. The
 * constructor must run build(), init() and refresh() in that order, since each works on nodes made
 * before it. Lock states and the balance live in Global, so they are read again each time they
 * matter.
 */
#include "home/clue_board.hpp"

#include <algorithm>

#include "core/global.hpp"
#include "engine/scene/button.hpp"
#include "engine/scene/focus_navigator.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/panel.hpp"
#include "engine/scene/shape.hpp"
#include "engine/scene/sprite.hpp"
#include "home/clue_card.hpp"
#include "shell/palette.hpp"
#include "shell/tag_row.hpp"

namespace ff {

namespace {

// Panel coordinates: the cork board with its 4 x 2 cards across the card, the detail well
// under it: the picture, then the name, price and unlock button over the text or the tags.
constexpr float PAD = HomePanel::PAD;
constexpr float CARD_GAP = 16, CARD_ROW_GAP = 16, CORK_PAD = 12;
constexpr size_t CARD_COLUMNS = 4;
// Four 126-wide cards with three gaps of 16 make 552, and two 170-high rows with one gap make 356.
// The cork adds 12 above and below, so it runs from y 60 to 440 and the well starts at 448.
constexpr eng::Vec2 CARDS_SIZE{CARD_COLUMNS * ClueCard::SIZE.x + (CARD_COLUMNS - 1) * CARD_GAP,
                               2 * ClueCard::SIZE.y + CARD_ROW_GAP};
constexpr eng::Vec2 BOARD_POS{16, 60}, BOARD_SIZE{ClueBoard::SIZE.x - 32, CARDS_SIZE.y + 2 * CORK_PAD};
// The 608-wide board has 56 left over beside the cards, half on each side, which puts the first
// card at x 44, y 72.
constexpr eng::Vec2 CARDS_AT{BOARD_POS.x + (BOARD_SIZE.x - CARDS_SIZE.x) / 2, BOARD_POS.y + CORK_PAD};
constexpr eng::Vec2 WELL_POS{BOARD_POS.x, BOARD_POS.y + BOARD_SIZE.y + 8};
constexpr eng::Vec2 WELL_SIZE{BOARD_SIZE.x, ClueBoard::SIZE.y - WELL_POS.y - 8};
constexpr float WELL_PAD = 12, PICTURE = 64;
constexpr float TEXT_X = WELL_PAD + PICTURE + 12, TEXT_W = WELL_SIZE.x - TEXT_X - WELL_PAD;
constexpr float HEAD_H = 32;  // the name, price and unlock button's row
// The header writes UNLOCK_POS out as numbers while the well is derived from the card size, so
// changing one without the other stops the build here. At present both right edges come to 612 and
// both tops to 454.
static_assert(ClueBoard::UNLOCK_POS.x + ClueBoard::UNLOCK_SIZE.x == WELL_POS.x + WELL_SIZE.x - WELL_PAD &&
                  ClueBoard::UNLOCK_POS.y == WELL_POS.y + 6,
              "the unlock button sits in the well's top right corner");
// The body text starts 42 below the well's top and ends 6 above its bottom, so a well of 100
// leaves it 52.
static_assert(WELL_SIZE.y >= 100, "room for three lines of effect text");
const eng::Color CORK = eng::Color::rgb(0xD9B48A);

// An item locked behind some other condition carries a different unlock_info and is not offered
// here.
bool clue(const std::string& unlock_info, bool locked) { return locked && unlock_info == unlock_clue_board; }

}  // namespace

// Both loops test the size of the same list. With ten locked clues of each kind and the default
// limits, six collectibles and two ingredients come out; with only two collectibles, six
// ingredients fill the rest. max_items bounds only the ingredients, so max_scp must not exceed it
// if the total is to stay within it. An ingredient whose category is not in res_types is never
// listed.
std::vector<std::string> clue_candidates(const std::vector<Collectible>& scp, const std::vector<Ingredient>& res,
                                         size_t max_scp, size_t max_items) {
    std::vector<std::string> out;
    for (const Collectible& c : scp)
        if (out.size() < max_scp && clue(c.unlock_info, c.locked)) out.push_back(c.key);
    // By category, then table order within it.
    for (std::string_view category : res_types)
        for (const Ingredient& r : res)
            if (r.category == category && out.size() < max_items && clue(r.unlock_info, r.locked)) out.push_back(r.key);
    return out;
}

ClueBoard::ClueBoard() : frame_(*this, "clue_board", "线索板") {
    // Both lambdas read the board when they are called, so the focus start is whatever the first
    // card pins at that moment.
    eng::focus_navigator().add_page(
        *this, [this] { return show; },
        [this]() -> eng::Control* {
            auto all = cards();
            return all.empty() ? nullptr : all.front();
        });
    build();
    init();
    refresh();
}

ClueBoard::~ClueBoard() = default;

void ClueBoard::build() {
    eng::Panel* bg = frame_.background;
    bg->make_child<eng::Label>({
        .name = "caption",
        .text = "用嵌晶石解锁新的藏品与食材",
        .font_size = 14,
        .color = palette::CLAY,
        .position = {PAD + 240, 24},
        .size = {260, 20},
    });

    bg->make_child<eng::Shape>({
        .name = "cork",
        .kind = eng::Shape::Kind::RoundedRect,
        .position = BOARD_POS,
        .size = BOARD_SIZE,
        .radius = 10,
        .fill = CORK,
        .outline_width = 2,
    });
    empty_ = bg->make_child<eng::Label>({
        .name = "empty",
        .text = "线索都已查明\n没有更多可解锁的内容了",
        .font_size = 18,
        .position = BOARD_POS,
        .size = BOARD_SIZE,
        .align = eng::HAlign::Center,
        .valign = eng::VAlign::Center,
        .visible = false,
    });

    // cards() casts every child of this node to ClueCard, so nothing else may be added under it.
    card_list_ = bg->make_child<eng::Node>();
    card_list_->name = "cards";
    auto* tmpl = card_list_->make_child<ClueCard>();
    tmpl->name = "card0";
    tmpl->position = CARDS_AT;

    build_detail(*bg);
    connections_ += frame_.exit->pressed.connect([this] { _on_exit_pressed(); });
}

void ClueBoard::build_detail(eng::Node& bg) {
    auto* well = bg.make_child<eng::Panel>({
        .name = "detail_well",
        .position = WELL_POS,
        .size = WELL_SIZE,
        .fill = palette::CREAM,
        .mouse_filter = eng::MouseFilter::Pass,
    });
    well->shadow_color.a = 0;
    hint_ = well->make_child<eng::Label>({
        .name = "hint",
        .text = "选择一条线索, 查看它的详情",
        .font_size = 14,
        .color = palette::CLAY,
        .position = {0, 0},
        .size = WELL_SIZE,
        .align = eng::HAlign::Center,
        .valign = eng::VAlign::Center,
    });

    // Everything that belongs to the chosen item hangs under this one node, so item_show() swaps
    // the details for the hint with two visibility flags.
    detail_ = well->make_child<eng::Node>();
    detail_->name = "detail_box";
    auto* backing = detail_->make_child<eng::Shape>({
        .name = "backing",
        .kind = eng::Shape::Kind::RoundedRect,
        .position = {WELL_PAD, (WELL_SIZE.y - PICTURE) / 2},
        .size = {PICTURE, PICTURE},
        .radius = 10,
        .fill = palette::PANEL,
        .outline_width = 2,
    });
    // The sprite is placed by its centre, hence the half picture added to the backing's corner.
    detail_icon_ = detail_->make_child<eng::Sprite>({
        .name = "icon",
        .position = backing->position + eng::Vec2{PICTURE, PICTURE} / 2,
        .size = {56, 56},
    });
    detail_name_ = eng::add_label(*detail_, "name", 18, {TEXT_X, 6}, {200, HEAD_H});
    detail_name_->valign = eng::VAlign::Center;
    detail_->make_child<eng::Sprite>({
        .name = "crystal",
        .texture = HomePanel::CRYSTAL,
        .position = {TEXT_X + 200 + 9, 6 + HEAD_H / 2},
        .size = {18, 18},
    });
    detail_price_ = eng::add_label(*detail_, "price", 18, {TEXT_X + 224, 6}, {80, HEAD_H});
    detail_price_->valign = eng::VAlign::Center;
    // The tags and the effect text share this one rectangle. They don't collide because
    // item_show() hides the tags for a collectible, and an ingredient's card has an empty info.
    const eng::Vec2 body_pos{TEXT_X, 6 + HEAD_H + 4};
    const eng::Vec2 body_size{TEXT_W, WELL_SIZE.y - body_pos.y - 6};
    detail_tags_ = detail_->make_child<TagRow>();
    detail_tags_->name = "tags";
    detail_tags_->position = body_pos;
    detail_tags_->size = body_size;
    detail_info_ = eng::add_label(*detail_, "info", 14, body_pos, body_size);
    detail_info_->autowrap = true;

    // A child of the panel, not of the well, because UNLOCK_POS is in panel coordinates. It
    // therefore stays on screen while the details are hidden and has to be disabled instead.
    unlock_ = bg.make_child<eng::Button>();
    unlock_->name = "unlock";
    unlock_->position = UNLOCK_POS;
    unlock_->size = UNLOCK_SIZE;
    unlock_->set_text("解锁");
    connections_ += unlock_->pressed.connect([this] { unlock_item(); });
}

void ClueBoard::init() {
    unlock_->disabled = true;
    detail_->visible = false;
    ClueCard* tmpl = cards().front();
    tmpl->visible = false;
    // The template is card 0 and the loop adds the other seven. Card 5, for example, lands in
    // column 1 of row 1, at x 44 + 142 = 186 and y 72 + 186 = 258.
    for (size_t i = 1; i < CARDS; ++i) {
        ClueCard* c = static_cast<ClueCard*>(card_list_->add_child(tmpl->clone()));
        c->name = "card" + std::to_string(i);
        c->position = CARDS_AT + eng::Vec2{float(i % CARD_COLUMNS) * (ClueCard::SIZE.x + CARD_GAP),
                                           float(i / CARD_COLUMNS) * (ClueCard::SIZE.y + CARD_ROW_GAP)};
    }
    // Connected only after the cloning, so that each card, template included, gets a handler that
    // captures its own pointer. The cards are reused and never replaced, which keeps those
    // pointers good.
    for (ClueCard* c : cards()) connections_ += c->pressed.connect([this, c] { _on_card_pressed(*c); });
}

std::vector<ClueCard*> ClueBoard::cards() const {
    std::vector<ClueCard*> out;
    for (const auto& c : card_list_->children()) out.push_back(static_cast<ClueCard*>(c.get()));
    return out;
}

// A hidden card keeps the id it last pinned, so visibility is tested too; otherwise a clue already
// gone from the board could be found.
ClueCard* ClueBoard::card(const std::string& key) const {
    for (ClueCard* c : cards())
        if (c->visible && c->id == key) return c;
    return nullptr;
}

// Deals item_list onto the cards by position and hides the cards past its end. After a purchase
// the later clues move up one card, so a card's identity is its id and not its place. The
// item_showing_* copy is left alone.
void ClueBoard::refresh() {
    Global& g = global();
    item_list = clue_candidates(g.scp_list, g.res_list, MAX_SCP, CARDS);
    const std::vector<ClueCard*> all = cards();
    empty_->visible = item_list.empty();
    for (size_t i = 0; i < all.size(); ++i) {
        ClueCard& c = *all[i];
        c.visible = i < item_list.size();
        if (!c.visible) continue;
        c.id = item_list[i];
        c.name = c.id;  // a card goes by what it pins
        c.type = g.find_scp(c.id) ? ClueCard::SCP : ClueCard::RES;
        c.init();
    }
    // The shown item may have been unlocked since (here, or by the run setup): it stays on
    // show, but it cannot be bought again.
    if (std::find(item_list.begin(), item_list.end(), item_showing_id) == item_list.end()) unlock_->disabled = true;
    mark_selected();
}

// Goes over all the cards, because refresh() may have moved the chosen clue to another card, and
// the old one must get its plain outline back.
void ClueBoard::mark_selected() {
    for (ClueCard* c : cards()) {
        const bool chosen = c->visible && c->id == item_showing_id;
        c->outline_color = chosen ? palette::TEAL : palette::CHARCOAL;
        c->outline_width = chosen ? 4 : 2;
    }
}

// Copies the fields and keeps no reference to the card, since the next refresh() may pin another
// item on it.
void ClueBoard::_on_card_pressed(const ClueCard& card) {
    item_showing_type = card.type;
    item_showing_id = card.id;
    item_showing_info = card.info;
    item_showing_cost = card.cost;
    item_show();
}

void ClueBoard::item_show() {
    Global& g = global();
    const bool scp = item_showing_type == ClueCard::SCP;
    if (item_showing_type.empty() || item_showing_id.empty()) {
        detail_->visible = false;
        hint_->visible = true;
        unlock_->disabled = true;
        mark_selected();
        return;
    }
    // Levels of -1 and up are real; only the -2 for an unknown key is turned away.
    const int level = set_item_icon(*detail_icon_, item_showing_type, item_showing_id);
    if (level < -1) return;  // a key the tables lack shows nothing
    auto* backing = detail_->find_as<eng::Shape>("backing");
    if (scp) {
        detail_tags_->visible = false;
        type.clear();
        backing->fill = scp_level_color(level);
    } else {
        // Cannot be null here: set_item_icon has just found the same key in the same table, or the
        // function would have returned.
        const Ingredient* r = g.find_res(item_showing_id);
        type = r->category;
        detail_tags_->visible = true;
        detail_tags_->show_tags(r->tag);
        backing->fill = level_color(level);
    }
    detail_name_->text = "[" + item_showing_id + "]";
    detail_info_->text = item_showing_info;
    detail_price_->text = std::to_string(item_showing_cost);
    detail_->visible = true;
    hint_->visible = false;
    // Enabled without looking at the balance; unlock_item() answers a press the player cannot
    // afford.
    unlock_->disabled = false;
    mark_selected();
}

// Every check comes before the first change, so a refused purchase leaves the balance, the lock
// and the record untouched. With 100 diamonds, a level 2 collectible at 75 leaves 25; a balance
// equal to the price is enough and leaves 0.
void ClueBoard::unlock_item() {
    Global& g = global();
    if (item_showing_type.empty() || item_showing_id.empty()) return;
    if (g.diamond < item_showing_cost) {
        g.show_noti(global_position() + REFUSAL_AT, REFUSAL, eng::Color::hex(REFUSAL_COLOR));
        g.play_sound("disabled");
        shake(*unlock_);
        return;
    }
    // Keeps the record free of duplicates when the key is already in it.
    auto unlock = [](std::vector<std::string>& list, const std::string& key) {
        if (std::find(list.begin(), list.end(), key) == list.end()) list.push_back(key);
    };
    if (item_showing_type == ClueCard::SCP) {
        Collectible* c = g.find_scp(item_showing_id);
        if (!c || !c->locked) return;  // already bought: never charge twice
        g.diamond -= item_showing_cost;
        c->locked = false;
        unlock(g.pass_record.scp_unlocked, item_showing_id);
        g.show_tips("[解锁新藏品]\n解锁了藏品[" + item_showing_id + "]");
    } else {
        Ingredient* r = g.find_res(item_showing_id);
        if (!r || !r->locked) return;
        g.diamond -= item_showing_cost;
        r->locked = false;
        unlock(g.pass_record.res_unlocked, item_showing_id);
        g.show_tips("[解锁新食材]\n现在[" + item_showing_id + "]会出现在游戏中");
    }
    unlock_->disabled = true;
    // Runs after the lock is cleared, so the bought item drops out of the candidates and the next
    // one takes the free card.
    refresh();
    g.play_sound("coin");
    // Last, once the balance, the lock and the record have all changed together.
    g.save();
}

void ClueBoard::_on_exit_pressed() { exit_pressed.emit(); }

void ClueBoard::process(double dt) { frame_.process(*this, show, exit_pressed, dt); }

}  // namespace ff
