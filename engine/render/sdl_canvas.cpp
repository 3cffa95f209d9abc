#include "engine/render/sdl_canvas.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <deque>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/fs/vfs.hpp"
#include "engine/render/fonts.hpp"
#include "engine/render/picture_cache.hpp"

namespace eng {

class Texture {
public:
    SDL_Texture* tex = nullptr;
    Vec2 size;           // logical pixels: what texture_size() reports
    float px_scale = 1;  // texture pixels per logical pixel (SVGs rasterised for hi-dpi)
    std::string path;
    std::vector<uint8_t> rgba;  // kept only for pictures drawn by code, to make silhouettes
    // Every pixel is solid: drawn unfaded it is copied, not blended (a full-view backdrop
    // blended by the software renderer costs as much as a crowd of pieces).
    bool opaque = false;
    SDL_Texture* silhouette = nullptr;
    bool silhouette_tried = false;
    // What the picture holds in memory, and when it was last drawn (a count of draws):
    // pictures read from files give way, least recently drawn first, past the budget.
    size_t bytes = 0;
    mutable uint64_t drawn = 0;
    // A large picture from a file is a sheet until it is drawn whole: a sheet keeps only
    // the cells drawn from it (an outfit sheet shows one outfit of many). The pixels of
    // one sheet are at hand at a time, till the frame ends; a new cell may read the file again.
    bool sheet = false;
    SDL_Surface* pixels = nullptr;
    // Whole, its pixels can be read where the renderer keeps them (software renderer only).
    bool readable = false;
    struct Cell {
        SDL_Rect rect;
        SDL_Texture *tex, *silhouette;
        void destroy() {
            SDL_DestroyTexture(tex);
            if (silhouette) SDL_DestroyTexture(silhouette);
        }
    };
    std::vector<Cell> cells;

    Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture() {
        if (tex) SDL_DestroyTexture(tex);
        if (silhouette) SDL_DestroyTexture(silhouette);
        for (Cell& c : cells) c.destroy();
        if (pixels) SDL_FreeSurface(pixels);
    }
};

namespace {

struct StrHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

uint32_t pack(Color c) {
    return (uint32_t{c.r8()} << 24) | (uint32_t{c.g8()} << 16) | (uint32_t{c.b8()} << 8) | c.a8();
}
SDL_Color sdl_color(Color c) { return {c.r8(), c.g8(), c.b8(), c.a8()}; }

struct TextKey {
    std::string_view text;  // points into the entry's own copy once stored
    int size, outline;
    uint32_t color, outline_color;
    float wrap;
    HAlign align;
    bool operator==(const TextKey& o) const {
        return size == o.size && outline == o.outline && color == o.color && outline_color == o.outline_color &&
               wrap == o.wrap && align == o.align && text == o.text;
    }
};
struct TextKeyHash {
    size_t operator()(const TextKey& k) const {
        size_t h = std::hash<std::string_view>{}(k.text);
        auto mix = [&](uint64_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
        mix(static_cast<uint64_t>(k.size) << 32 | static_cast<uint32_t>(k.outline));
        mix(static_cast<uint64_t>(k.color) << 32 | k.outline_color);
        mix(std::bit_cast<uint32_t>(k.wrap) | static_cast<uint64_t>(k.align) << 32);
        return h;
    }
};

struct TextEntry {
    std::string text;
    TextKey key;
    Texture tex;
    size_t bytes = 0;
};

// Non-premultiplied "over" of one ARGB8888 surface onto another at (ox, oy).
void blend_over(SDL_Surface* src, SDL_Surface* dst, int ox, int oy) {
    for (int y = 0; y < src->h; ++y) {
        int dy = y + oy;
        if (dy < 0 || dy >= dst->h) continue;
        auto* s = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + y * src->pitch);
        auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + dy * dst->pitch);
        for (int x = 0; x < src->w; ++x) {
            int dx = x + ox;
            if (dx < 0 || dx >= dst->w) continue;
            uint32_t sp = s[x], dp = d[dx];
            uint32_t sa = sp >> 24;
            if (sa == 0) continue;
            uint32_t da = dp >> 24;
            if (sa == 255 || da == 0) {
                d[dx] = sp;
                continue;
            }
            uint32_t dw = da * (255 - sa) / 255;  // destination weight
            uint32_t oa = sa + dw;
            auto ch = [&](int shift) {
                uint32_t sc = (sp >> shift) & 255, dc = (dp >> shift) & 255;
                return ((sc * sa + dc * dw) / oa) << shift;
            };
            d[dx] = (oa << 24) | ch(16) | ch(8) | ch(0);
        }
    }
}

bool all_solid(SDL_Surface* s) {
    const uint32_t amask = s->format->Amask;
    if (!amask) return true;
    // Four bytes a pixel are read as they stand; other layouts through a converted copy.
    SDL_Surface* c = s->format->BytesPerPixel == 4 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!c) return false;
    const uint32_t mask = c == s ? amask : 0xFF000000u;
    bool solid = true;
    for (int y = 0; y < c->h && solid; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(c->pixels) + y * c->pitch);
        for (int x = 0; x < c->w; ++x)
            if ((row[x] & mask) != mask) {
                solid = false;
                break;
            }
    }
    if (c != s) SDL_FreeSurface(c);
    return solid;
}

bool ends_with_svg(std::string_view p) {
    if (p.size() < 4) return false;
    std::string_view e = p.substr(p.size() - 4);
    return e[0] == '.' && (e[1] | 32) == 's' && (e[2] | 32) == 'v' && (e[3] | 32) == 'g';
}

// A surface to read kept pixels into: packed rows, as the copy was written.
SDL_Surface* packed_surface(const PictureCache::Pixels& px) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, px.w, px.h, 32, px.format);
    if (s && (s->format->BytesPerPixel != 4 || s->pitch != px.w * 4)) SDL_FreeSurface(std::exchange(s, nullptr));
    return s;
}

// A surface read straight from the kept copy, when there is one.
SDL_Surface* from_cache(const PictureCache& cache, const std::string& bytes, float scale, Vec2& logical) {
    SDL_Surface* s = nullptr;
    const bool found = cache.find_into(bytes, scale, [&](const PictureCache::Pixels& px) -> uint8_t* {
        s = packed_surface(px);
        logical = {px.logical_w, px.logical_h};
        return s ? static_cast<uint8_t*>(s->pixels) : nullptr;
    });
    if (!found && s) SDL_FreeSurface(std::exchange(s, nullptr));
    return s;
}

void keep_in_cache(PictureCache& cache, const std::string& bytes, float scale, SDL_Surface* s, Vec2 logical) {
    if (s->format->BytesPerPixel != 4) return;
    const PictureCache::Pixels px{s->w, s->h, s->format->format, logical.x, logical.y, {}};
    cache.keep_rows(bytes, scale, px, static_cast<const uint8_t*>(s->pixels), static_cast<size_t>(s->pitch));
}

bool renderer_takes(SDL_Renderer* r, uint32_t format) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) != 0) return false;
    return std::find(info.texture_formats, info.texture_formats + info.num_texture_formats, format) !=
           info.texture_formats + info.num_texture_formats;
}

// Kept pixels straight into a texture of their own format, when the renderer takes it:
// the same texture a surface of them would give, without the copies on the way.
SDL_Texture* texture_from_cache(SDL_Renderer* r, const PictureCache::Pixels& px) {
    if (!renderer_takes(r, px.format)) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(r, px.format, SDL_TEXTUREACCESS_STATIC, px.w, px.h);
    if (t && SDL_UpdateTexture(t, nullptr, px.data.data(), px.w * 4) != 0) {
        SDL_DestroyTexture(t);
        t = nullptr;
    }
    return t;
}

bool all_solid(const PictureCache::Pixels& px) {
    int bpp = 0;
    Uint32 rm = 0, gm = 0, bm = 0, am = 0;
    if (!SDL_PixelFormatEnumToMasks(px.format, &bpp, &rm, &gm, &bm, &am)) return false;
    if (am == 0) return true;
    const auto* p = reinterpret_cast<const uint32_t*>(px.data.data());
    return std::all_of(p, p + size_t(px.w) * size_t(px.h), [am](uint32_t v) { return (v & am) == am; });
}

// An SDL surface from picture bytes; SVGs are rasterised at scale times their own size,
// or copied from the cache of what was rasterised before.
SDL_Surface* decode(const std::string& bytes, std::string_view path, float scale, Vec2& logical, PictureCache& cache) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = nullptr;
    if (ends_with_svg(path) || IMG_isSVG(rw)) {
        s = from_cache(cache, bytes, scale, logical);
        if (s) {
            SDL_RWclose(rw);
            return s;
        }
        s = IMG_LoadSVG_RW(rw);
        if (s) {
            logical = {static_cast<float>(s->w), static_cast<float>(s->h)};
            if (scale > 1) {
                SDL_RWseek(rw, 0, RW_SEEK_SET);
                SDL_Surface* big = IMG_LoadSizedSVG_RW(rw, static_cast<int>(std::ceil(logical.x * scale)),
                                                       static_cast<int>(std::ceil(logical.y * scale)));
                if (big) {
                    SDL_FreeSurface(s);
                    s = big;
                }
            }
            keep_in_cache(cache, bytes, scale, s, logical);
        }
    } else {
        s = IMG_Load_RW(rw, 0);
        if (s) logical = {static_cast<float>(s->w), static_cast<float>(s->h)};
    }
    SDL_RWclose(rw);
    return s;
}

// Pictures this large are kept as the cells drawn from them until drawn whole.
constexpr size_t SHEET_BYTES = size_t{1} << 20;
// Picture memory freed past this hands the heap's free pages back.
constexpr size_t RELEASE_TRIM = size_t{4} << 20;

// Every picture blends and scales smoothly.
SDL_Texture* as_picture(SDL_Texture* tex) {
    if (tex) {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    }
    return tex;
}

SDL_Texture* make_texture(SDL_Renderer* r, SDL_Surface* s) { return as_picture(SDL_CreateTextureFromSurface(r, s)); }

// The same pixels in a texture whose pixels can be read back in place: the software
// renderer keeps a streaming texture's pixels as they are, so locking one copies nothing.
SDL_Texture* readable_texture(SDL_Renderer* r, SDL_Surface* s) {
    if (!renderer_takes(r, s->format->format)) return nullptr;
    SDL_Texture* tex = SDL_CreateTexture(r, s->format->format, SDL_TEXTUREACCESS_STREAMING, s->w, s->h);
    if (tex && SDL_UpdateTexture(tex, nullptr, s->pixels, s->pitch) != 0)
        SDL_DestroyTexture(std::exchange(tex, nullptr));
    return as_picture(tex);
}

// A picture read from a file (or composed), at w x h pixels for a logical size.
std::unique_ptr<Texture> picture_texture(SDL_Texture* tex, Vec2 logical, int w, int h, bool opaque) {
    auto t = std::make_unique<Texture>();
    t->tex = as_picture(tex);
    t->size = logical;
    t->px_scale = static_cast<float>(w) / std::max(1.f, logical.x);
    t->opaque = opaque;
    t->bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    return t;
}

// The picture's alpha with every colour white, so colour modulation paints it one colour.
SDL_Texture* make_silhouette(SDL_Renderer* r, SDL_Surface* src) {
    SDL_Surface* s = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!s) return nullptr;
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) row[x] |= 0x00FFFFFF;
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

SDL_Surface* surface_from_rgba(int w, int h, std::span<const uint8_t> rgba) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    for (int y = 0; y < h; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, rgba.data() + static_cast<size_t>(y) * w * 4,
                    static_cast<size_t>(w) * 4);
    return s;
}

float signed_area(std::span<const Vec2> p) {
    float a = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) a += p[i].cross(p[(i + 1) % n]);
    return a / 2;
}

bool inside_triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    float d1 = (b - a).cross(p - a), d2 = (c - b).cross(p - b), d3 = (a - c).cross(p - c);
    bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

}  // namespace

void triangulate_polygon(std::span<const Vec2> p, std::vector<int>& out) {
    const int n = static_cast<int>(p.size());
    if (n < 3) return;
    float sign = signed_area(p) < 0 ? -1.f : 1.f;
    // Convex polygons (rectangles, circles, rounded boxes: nearly everything) are a fan.
    bool convex = true;
    for (int i = 0; i < n && convex; ++i)
        if ((p[(i + 1) % n] - p[i]).cross(p[(i + 2) % n] - p[(i + 1) % n]) * sign < 0) convex = false;
    if (convex) {
        for (int i = 1; i + 1 < n; ++i) out.insert(out.end(), {0, i, i + 1});
        return;
    }
    thread_local std::vector<int> ring;
    ring.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) ring[static_cast<size_t>(i)] = i;
    while (ring.size() > 3) {
        size_t m = ring.size();
        bool cut = false;
        for (size_t i = 0; i < m && !cut; ++i) {
            int a = ring[(i + m - 1) % m], b = ring[i], c = ring[(i + 1) % m];
            Vec2 pa = p[static_cast<size_t>(a)], pb = p[static_cast<size_t>(b)], pc = p[static_cast<size_t>(c)];
            if ((pb - pa).cross(pc - pb) * sign <= 0) continue;  // reflex or flat corner
            bool empty = true;
            for (size_t k = 0; k < m && empty; ++k) {
                int v = ring[k];
                if (v == a || v == b || v == c) continue;
                Vec2 pv = p[static_cast<size_t>(v)];
                if (pv == pa || pv == pb || pv == pc) continue;
                if (inside_triangle(pv, pa, pb, pc)) empty = false;
            }
            if (!empty) continue;
            out.insert(out.end(), {a, b, c});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            cut = true;
        }
        if (!cut) break;  // self-touching outline: fan out what is left
    }
    for (size_t i = 1; i + 1 < ring.size(); ++i) out.insert(out.end(), {ring[0], ring[i], ring[i + 1]});
}

// Rasterised vector geometry kept as textures. The software renderer fills each triangle
// through a temporary surface, so a filled shape costs far more than a blit of its pixels.
// Its vertices land on whole pixels, and so a shape moved by whole pixels rasterises to
// the same pixels: the cache keys on the geometry relative to its whole-pixel corner and
// blits the stored pixels there, which gives the very pixels drawing it would.
struct ShapeCache {
    struct Entry {
        std::vector<SDL_Vertex> verts;  // relative to the corner
        std::vector<int> idx;
        uint64_t key = 0;
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
        Entry() = default;
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;
        ~Entry() {
            if (tex) SDL_DestroyTexture(tex);
        }
    };
    bool usable = false;
    uint32_t format = SDL_PIXELFORMAT_ARGB8888;  // as the renderer's own per-triangle surfaces
    std::list<Entry> lru;                        // most recently drawn first
    std::unordered_multimap<uint64_t, std::list<Entry>::iterator> index;
    size_t bytes = 0;
    uint64_t built = 0;
    // Geometry seen once: only a second sighting earns a texture, so shapes that change
    // every frame (moving, fading) never pay for one.
    std::unordered_set<uint64_t> seen;
    std::deque<uint64_t> seen_order;
    std::vector<SDL_Vertex> rel;     // scratch
    SDL_Texture* scratch = nullptr;  // where shapes seen once are drawn

    ShapeCache() = default;
    ShapeCache(const ShapeCache&) = delete;
    ShapeCache& operator=(const ShapeCache&) = delete;
    ~ShapeCache() {
        if (scratch) SDL_DestroyTexture(scratch);
    }

    static constexpr size_t MAX_ENTRIES = SdlCanvas::SHAPE_CACHE_ENTRIES, MAX_BYTES = SdlCanvas::SHAPE_CACHE_BYTES,
                            MAX_SEEN = 8192;
    static constexpr int MAX_SIDE = 2048, SCRATCH = 256;
};

// The software renderer scales a picture that reaches past the view into a buffer of its
// whole scaled size before it cuts what shows (the camp's map under the camera's zoom: 14
// to 27 MB). This scales only the part that shows, with the arithmetic of that renderer's
// linear scaler over the whole (16.16 fixed point, 7-bit weights, edges held), so its
// pixels are the very pixels that part would have.
struct ScaledParts {
    SDL_Texture* scratch = nullptr;  // the part, before it is copied onto the view
    uint32_t format = 0;
    int w = 0, h = 0;
    bool on = true;
    uint64_t drawn = 0;

    ScaledParts() = default;
    ScaledParts(const ScaledParts&) = delete;
    ScaledParts& operator=(const ScaledParts&) = delete;
    ~ScaledParts() {
        if (scratch) SDL_DestroyTexture(scratch);
    }

    // Where each destination pixel along one axis samples its source.
    struct Axis {
        int start, step;
        int lead = 0, tail = 0;  // pixels at either end held at the edge
        int src;
        Axis(int src_n, int dst_n) : src(src_n) {
            step = static_cast<int>((static_cast<uint32_t>(src_n) << 16) / static_cast<uint32_t>(dst_n));
            start = static_cast<int>((static_cast<int64_t>(step) * 0x8000 + 0x8000) >> 16) - 0x8000;
            int64_t at = start;
            for (int i = 0; i < dst_n; ++i, at += step)
                if (at < 0) ++lead;
                else if (static_cast<int>(static_cast<uint32_t>(at) >> 16) > src_n - 2) ++tail;
        }
        // The first of the two source pixels for destination pixel i, and the second's weight of 128.
        std::pair<int, int> sample(int i, int dst_n) const {
            if (i < lead) return {0, 0};
            if (i > dst_n - 1 - tail) return {src - 2, 128};
            const auto at = static_cast<uint32_t>(start + i * step);
            return {static_cast<int>(at >> 16), static_cast<int>((at >> 9) & 127)};
        }
    };

    // Channels 0 and 2, or 1 and 3, of a pixel in lanes of 32 bits.
    static uint64_t lanes(uint32_t p) { return (p & 0xFFu) | (static_cast<uint64_t>(p & 0xFF0000u) << 16); }

    // Scales src (sw x sh pixels, pitch bytes a row) to dw x dh and writes the pixels of
    // `part` of that (rows of out_pitch bytes).
    static void scale(const uint8_t* src, int pitch, int sw, int sh, int dw, int dh, const SDL_Rect& part, uint8_t* out,
                      int out_pitch) {
        const Axis ax(sw, dw), ay(sh, dh);
        for (int j = 0; j < part.h; ++j) {
            const int y = part.y + j;
            const bool held = y < ay.lead || y > dh - 1 - ay.tail;
            auto [row, wy] = ay.sample(y, dh);
            if (held) row = y < ay.lead ? 0 : sh - 1, wy = 0;
            const auto* r0 = reinterpret_cast<const uint32_t*>(src + static_cast<size_t>(row) * pitch);
            const auto* r1 = held ? r0 : reinterpret_cast<const uint32_t*>(src + static_cast<size_t>(row + 1) * pitch);
            auto* o = reinterpret_cast<uint32_t*>(out + static_cast<size_t>(j) * out_pitch);
            for (int i = 0; i < part.w; ++i) {
                const auto [col, wx] = ax.sample(part.x + i, dw);
                uint32_t px = 0;
                for (int shift : {0, 8}) {  // two channels at a time
                    auto ch = [&](const uint32_t* r, int c) { return lanes(r[c] >> shift); };
                    const uint64_t left = (128 - wy) * ch(r0, col) + wy * ch(r1, col),
                                   right = (128 - wy) * ch(r0, col + 1) + wy * ch(r1, col + 1);
                    const uint64_t v = (((128 - wx) * left + wx * right) >> 14) & 0x000000FF000000FFull;
                    px |= static_cast<uint32_t>((v | (v >> 16)) & 0x00FF00FFu) << shift;
                }
                o[i] = px;
            }
        }
    }

    // Draws src of tex onto dst as the renderer would; false where the renderer itself
    // scales straight onto the view (the picture lies inside it) or cannot be matched.
    bool draw(SDL_Renderer* r, SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst) {
        const SDL_Rect to{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                          static_cast<int>(dst.h)};
        if (!on || (to.w == src.w && to.h == src.h) || src.w < 2 || src.h < 2 || to.w <= 0 || to.h <= 0 ||
            to.w > 0xFFFF || to.h > 0xFFFF || SDL_GetRenderTarget(r))
            return false;
        float sx = 1, sy = 1;
        SDL_RenderGetScale(r, &sx, &sy);
        SDL_Rect view;
        SDL_RenderGetViewport(r, &view);
        int ow = 0, oh = 0;
        if (sx != 1 || sy != 1 || view.x != 0 || view.y != 0 || SDL_GetRendererOutputSize(r, &ow, &oh) != 0)
            return false;
        if (to.x >= 0 && to.y >= 0 && to.x + to.w <= ow && to.y + to.h <= oh) return false;
        SDL_Rect shows{0, 0, ow, oh}, clip;
        SDL_IntersectRect(&shows, &to, &shows);
        if (SDL_RenderIsClipEnabled(r)) {
            SDL_RenderGetClipRect(r, &clip);
            if (!SDL_IntersectRect(&shows, &clip, &shows)) return true;
        }
        if (shows.w <= 0 || shows.h <= 0) return true;
        uint32_t fmt = 0;
        SDL_QueryTexture(tex, &fmt, nullptr, nullptr, nullptr);
        if (!scratch || format != fmt || w < ow || h < oh) {
            if (scratch) SDL_DestroyTexture(scratch);
            scratch = SDL_CreateTexture(r, fmt, SDL_TEXTUREACCESS_STREAMING, ow, oh);
            format = fmt, w = ow, h = oh;
            if (!scratch) return false;
        }
        void *from = nullptr, *into = nullptr;
        int from_pitch = 0, into_pitch = 0;
        const SDL_Rect part{0, 0, shows.w, shows.h};
        if (SDL_LockTexture(tex, &src, &from, &from_pitch) != 0) return false;
        if (SDL_LockTexture(scratch, &part, &into, &into_pitch) != 0) {
            SDL_UnlockTexture(tex);
            return false;
        }
        scale(static_cast<const uint8_t*>(from), from_pitch, src.w, src.h, to.w, to.h,
              {shows.x - to.x, shows.y - to.y, shows.w, shows.h}, static_cast<uint8_t*>(into), into_pitch);
        SDL_UnlockTexture(scratch);
        SDL_UnlockTexture(tex);
        Uint8 cr = 255, cg = 255, cb = 255, ca = 255;
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        SDL_GetTextureColorMod(tex, &cr, &cg, &cb);
        SDL_GetTextureAlphaMod(tex, &ca);
        SDL_GetTextureBlendMode(tex, &mode);
        SDL_SetTextureColorMod(scratch, cr, cg, cb);
        SDL_SetTextureAlphaMod(scratch, ca);
        SDL_SetTextureBlendMode(scratch, mode);
        SDL_RenderCopy(r, scratch, &part, &shows);
        ++drawn;
        return true;
    }
};

struct SdlCanvas::Impl {
    std::unordered_map<std::string, std::unique_ptr<Texture>, StrHash, std::equal_to<>> textures;
    // Text: most recently used at the front.
    std::list<TextEntry> text_lru;
    std::unordered_map<TextKey, std::list<TextEntry>::iterator, TextKeyHash> text_index;
    size_t text_bytes = 0;
    uint64_t text_renders = 0;
    ShapeCache shapes;
    ScaledParts parts;
    bool software = false;
    PictureCache pictures;
    size_t picture_bytes = 0;  // of the pictures read from files
    size_t picture_budget = SdlCanvas::PICTURE_CACHE_BYTES;
    uint64_t draws = 0;
    uint64_t frame_first_draw = 1;  // the count of the current frame's first draw
    size_t frame_picture_bytes = 0;
    uint64_t picture_loads = 0;
    // The one sheet whose pixels are at hand, for the next cells cut from it.
    Texture* with_pixels = nullptr;
    size_t released = 0;  // picture memory freed since the heap was last trimmed
    void mark_drawn(const Texture* t) { t->drawn = ++draws; }
    // Megabytes let go would stay with the heap, between blocks still in use: a frame that
    // reads a new screen's pictures in would hold the old screen's besides.
    void give_back() {
        if (released < RELEASE_TRIM) return;
        released = 0;
#ifdef __GLIBC__
        malloc_trim(0);
#endif
    }
    void drop_pixels(Texture& t) {
        if (&t == with_pixels) with_pixels = nullptr;
        if (!t.pixels) return;
        SDL_FreeSurface(std::exchange(t.pixels, nullptr));
        account(t);
        give_back();
    }
    void hold_pixels(Texture& t, SDL_Surface* px) {
        if (with_pixels && with_pixels != &t) drop_pixels(*with_pixels);
        t.pixels = px;
        with_pixels = &t;
        account(t);
    }
    // The picture's pixels, read again from its file when they were let go.
    SDL_Surface* pixels_of(Texture& t) {
        if (t.pixels) return t.pixels;
        auto bytes = vfs().read(t.path, FileKind::picture);
        if (!bytes) return nullptr;
        Vec2 logical;
        SDL_Surface* px = decode(*bytes, t.path, t.px_scale, logical, pictures);
        if (!px) return nullptr;
        ++picture_loads;
        hold_pixels(t, px);
        return t.pixels;
    }
    // The cell of a sheet drawn at src, cut on first use; nullptr once the sheet is drawn
    // whole, or would keep as much in cells, after which it is a sheet no more.
    Texture::Cell* cell_of(Texture& t, SDL_Renderer* r, const Rect& src) {
        const int w = static_cast<int>(std::lround(t.size.x * t.px_scale)),
                  h = static_cast<int>(std::lround(t.size.y * t.px_scale));
        const SDL_Rect cut{static_cast<int>(std::lround(src.pos.x * t.px_scale)),
                           static_cast<int>(std::lround(src.pos.y * t.px_scale)),
                           static_cast<int>(std::lround(src.size.x * t.px_scale)),
                           static_cast<int>(std::lround(src.size.y * t.px_scale))};
        const bool part = src.size.x > 0 && src.size.y > 0 && cut.x >= 0 && cut.y >= 0 && cut.w > 0 && cut.h > 0 &&
                          cut.x + cut.w <= w && cut.y + cut.h <= h && (cut.w < w || cut.h < h);
        if (part)
            for (auto& c : t.cells)
                if (c.rect.x == cut.x && c.rect.y == cut.y && c.rect.w == cut.w && c.rect.h == cut.h) return &c;
        size_t kept = static_cast<size_t>(cut.w) * static_cast<size_t>(cut.h);
        for (auto& c : t.cells) kept += static_cast<size_t>(c.rect.w) * static_cast<size_t>(c.rect.h);
        if (part && kept < static_cast<size_t>(w) * static_cast<size_t>(h))
            if (SDL_Surface* view = cell_pixels(t, cut)) {
                SDL_Texture* tex = make_texture(r, view);
                SDL_FreeSurface(view);
                if (tex) {
                    t.cells.push_back({cut, tex, nullptr});
                    account(t);
                    return &t.cells.back();
                }
            }
        t.sheet = false;
        for (auto& c : t.cells) c.destroy();
        t.cells.clear();
        if (SDL_Surface* px = pixels_of(t)) {
            t.tex = software ? readable_texture(r, px) : nullptr;
            t.readable = t.tex != nullptr;
            if (!t.tex) t.tex = make_texture(r, px);
        }
        drop_pixels(t);
        return nullptr;
    }
    // A surface over the pixels of one cell (the sheet's pixels read again if need be).
    SDL_Surface* cell_pixels(Texture& t, const SDL_Rect& cut) {
        SDL_Surface* px = pixels_of(t);
        if (!px) return nullptr;
        auto* first = static_cast<uint8_t*>(px->pixels) + cut.y * px->pitch + cut.x * px->format->BytesPerPixel;
        return SDL_CreateRGBSurfaceWithFormatFrom(first, cut.w, cut.h, 32, px->pitch, px->format->format);
    }
    // Sets what a picture from a file holds now, from what it keeps.
    void account(Texture& t) {
        auto area = [](int w, int h) { return static_cast<size_t>(w) * static_cast<size_t>(h) * 4; };
        int w = 0, h = 0;
        size_t now = 0;
        if (t.tex && SDL_QueryTexture(t.tex, nullptr, nullptr, &w, &h) == 0) now += area(w, h);
        if (t.silhouette && SDL_QueryTexture(t.silhouette, nullptr, nullptr, &w, &h) == 0) now += area(w, h);
        if (t.pixels) now += area(t.pixels->w, t.pixels->h);
        for (auto& c : t.cells) now += area(c.rect.w, c.rect.h) * (c.silhouette ? 2 : 1);
        if (now < t.bytes) released += t.bytes - now;
        picture_bytes = picture_bytes - t.bytes + now;
        t.bytes = now;
    }
    // Scratch buffers kept between draws so drawing does not allocate.
    std::vector<Vec2> pts, offs;
    std::vector<SDL_Vertex> verts;
    std::vector<int> idx;
    TextLayout layout;
};

SdlCanvas::SdlCanvas(SDL_Renderer* r, uint32_t surface_format)
    : r_(r), target_format_(SDL_PIXELFORMAT_ARGB8888), impl_(std::make_unique<Impl>()) {
#ifdef __GLIBC__
    // Blocks of whole pictures are mapped on their own, so they go back to the system when
    // freed; left to itself the heap raises that bar past them and keeps what they leave.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(RELEASE_TRIM));
#endif
    auto& c = impl_->shapes;
    set_shape_cache(true);
    SDL_RendererInfo info;
    impl_->software = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    if (surface_format == 0)
        if (SDL_Window* w = SDL_RenderGetWindow(r)) surface_format = SDL_GetWindowPixelFormat(w);
    if (surface_format != 0 && surface_format != SDL_PIXELFORMAT_UNKNOWN && renderer_takes(r, surface_format))
        target_format_ = surface_format;
    // The renderer fills triangles into surfaces of the target's format when it has alpha.
    if (surface_format != 0 && surface_format != SDL_PIXELFORMAT_UNKNOWN && SDL_ISPIXELFORMAT_ALPHA(surface_format))
        c.format = surface_format;
}
SdlCanvas::~SdlCanvas() = default;

void SdlCanvas::set_picture_cache(const std::string& dir) { impl_->pictures = PictureCache(dir); }

void SdlCanvas::clear_textures() {
    impl_->textures.clear();
    impl_->picture_bytes = 0;
    impl_->with_pixels = nullptr;
    renew_serial();
}

uint64_t SdlCanvas::picture_loads() const { return impl_->picture_loads; }
size_t SdlCanvas::picture_bytes() const { return impl_->picture_bytes; }
void SdlCanvas::set_picture_budget(size_t bytes) {
    impl_->picture_budget = bytes;
    trim_pictures(nullptr);
}

size_t SdlCanvas::frame_picture_bytes() const { return impl_->frame_picture_bytes; }

void SdlCanvas::frame_done() {
    auto& im = *impl_;
    im.frame_picture_bytes = 0;
    for (auto& [path, t] : im.textures)
        if (t && t->drawn >= im.frame_first_draw) im.frame_picture_bytes += t->bytes;
    im.frame_first_draw = im.draws + 1;
    if (im.with_pixels) im.drop_pixels(*im.with_pixels);
    trim_pictures(nullptr);
    im.give_back();
}

// Past the budget, the pictures drawn longest ago are dropped, whenever it is; never
// `keep` (the one in hand), never one made by code, which has no file to come back from.
// Nodes holding a dropped one look again. So the budget holds, besides the picture in
// hand; a screen drawing more than it must read some of its pictures again every frame.
void SdlCanvas::trim_pictures(const Texture* keep) {
    auto& im = *impl_;
    if (im.picture_bytes <= im.picture_budget) return;
    std::vector<std::pair<uint64_t, std::string_view>> old;
    for (auto& [path, t] : im.textures)
        if (t && t.get() != keep && t->bytes > 0) old.emplace_back(t->drawn, path);
    std::sort(old.begin(), old.end());
    std::vector<std::string> gone;
    size_t left = im.picture_bytes;
    for (auto& [when, path] : old) {
        if (left <= im.picture_budget) break;
        left -= im.textures.find(path)->second->bytes;
        gone.emplace_back(path);
    }
    im.released += im.picture_bytes - left;
    for (const std::string& path : gone) {
        auto it = im.textures.find(path);
        if (it->second.get() == im.with_pixels) im.with_pixels = nullptr;
        im.textures.erase(it);
    }
    im.picture_bytes = left;
    im.give_back();
    if (!gone.empty()) renew_serial();
}

uint64_t SdlCanvas::text_renders() const { return impl_->text_renders; }
uint64_t SdlCanvas::shape_renders() const { return impl_->shapes.built; }
size_t SdlCanvas::shape_cache_size() const { return impl_->shapes.lru.size(); }
void SdlCanvas::set_shape_cache(bool on) {
    // Accelerated renderers draw triangles cheaply and off the pixel grid: nothing to gain there.
    SDL_RendererInfo info;
    impl_->shapes.usable = on && SDL_GetRendererInfo(r_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) &&
                           (info.flags & SDL_RENDERER_TARGETTEXTURE);
}
void SdlCanvas::set_scaled_parts(bool on) { impl_->parts.on = on; }
uint64_t SdlCanvas::scaled_parts() const { return impl_->parts.drawn; }
size_t SdlCanvas::text_cache_size() const { return impl_->text_lru.size(); }
size_t SdlCanvas::text_bytes() const { return impl_->text_bytes; }
size_t SdlCanvas::shape_bytes() const { return impl_->shapes.bytes; }

// Pictures

const Texture* SdlCanvas::texture(std::string_view path) {
    auto& map = impl_->textures;
    if (auto it = map.find(path); it != map.end()) {
        if (it->second) impl_->mark_drawn(it->second.get());
        return it->second.get();
    }
    std::string p(path);
    std::unique_ptr<Texture> t;
    auto bytes = vfs().read(p, FileKind::picture);
    if (!bytes) {
        log_line("Missing picture: " + p);
    } else {
        const float scale = picture_scale();
        Vec2 logical;
        SDL_Surface* s = nullptr;
        // A small kept picture goes straight into its texture; a large one may be a sheet,
        // read into pixels of its own.
        std::optional<PictureCache::Pixels> kept;
        if (ends_with_svg(path) &&
            !impl_->pictures.find_into(*bytes, scale, [&](const PictureCache::Pixels& px) -> uint8_t* {
                logical = {px.logical_w, px.logical_h};
                if (size_t(px.w) * size_t(px.h) * 4 >= SHEET_BYTES) {
                    s = packed_surface(px);
                    return s ? static_cast<uint8_t*>(s->pixels) : nullptr;
                }
                kept = px;
                kept->data.resize(size_t(px.w) * size_t(px.h) * 4);
                return reinterpret_cast<uint8_t*>(kept->data.data());
            })) {
            kept.reset();
            if (s) SDL_FreeSurface(std::exchange(s, nullptr));
        }
        if (SDL_Texture* tex = kept ? texture_from_cache(r_, *kept) : nullptr) {
            t = picture_texture(tex, logical, kept->w, kept->h, all_solid(*kept));
            t->bytes = 0;
        } else {
            if (!s) s = decode(*bytes, path, scale, logical, impl_->pictures);
            const bool sheet = s && static_cast<size_t>(s->w) * static_cast<size_t>(s->h) * 4 >= SHEET_BYTES;
            tex = s && !sheet ? make_texture(r_, s) : nullptr;
            if (!tex && !sheet) {
                log_line("Broken picture: " + p + " (" + (s ? SDL_GetError() : IMG_GetError()) + ")");
            } else {
                t = std::make_unique<Texture>();
                t->tex = tex;
                t->size = logical;
                t->px_scale = static_cast<float>(s->w) / std::max(1.f, logical.x);
                t->opaque = all_solid(s);
                t->sheet = sheet;
                if (sheet) impl_->hold_pixels(*t, std::exchange(s, nullptr));
            }
            if (s) impl_->released += static_cast<size_t>(s->h) * static_cast<size_t>(s->pitch);
            if (s) SDL_FreeSurface(s);
        }
        if (t) {
            t->path = p;
            impl_->account(*t);
            ++impl_->picture_loads;
            impl_->mark_drawn(t.get());
        }
    }
    const Texture* out = t.get();
    map.emplace(std::move(p), std::move(t));  // a failure is remembered too: reported once
    trim_pictures(out);
    return out;
}

// Pictures of SVG are rasterised at the renderer's whole scale, sharp in a hi-dpi window.
float SdlCanvas::picture_scale() const {
    float sx = 1, sy = 1;
    SDL_RenderGetScale(r_, &sx, &sy);
    return std::max(sx, sy) > 1.01f ? std::ceil(std::max(sx, sy)) : 1.f;
}

const Texture* SdlCanvas::compose(std::string_view path, std::string_view key, std::span<const std::string> sources,
                                  Vec2 size, const std::function<void(Canvas&)>& draw) {
    auto& map = impl_->textures;
    if (auto it = map.find(path); it != map.end() && it->second) return it->second.get();
    // A content pack that replaces a source makes another picture.
    std::string full(key);
    for (const std::string& src : sources) {
        const uint64_t h = content_hash(vfs().read(src, FileKind::picture).value_or(std::string()));
        full += src;
        full.append(reinterpret_cast<const char*>(&h), sizeof h);
    }
    const float scale = picture_scale();
    const int w = static_cast<int>(std::ceil(size.x * scale)), h = static_cast<int>(std::ceil(size.y * scale));
    if (w <= 0 || h <= 0) return nullptr;
    SDL_Texture* tex = nullptr;
    auto kept = impl_->pictures.find(full, scale);
    if (kept && kept->w == w && kept->h == h) tex = texture_from_cache(r_, *kept);
    if (!tex && draw && !SDL_GetRenderTarget(r_)) {
        tex = SDL_CreateTexture(r_, target_format_, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!tex || SDL_SetRenderTarget(r_, tex) != 0) {
            if (tex) SDL_DestroyTexture(tex);
            return nullptr;
        }
        SDL_RenderSetScale(r_, scale, scale);
        SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
        SDL_RenderClear(r_);
        draw(*this);
        PictureCache::Pixels px{w, h, target_format_, size.x, size.y, std::string(size_t(w) * size_t(h) * 4, '\0')};
        if (SDL_RenderReadPixels(r_, nullptr, target_format_, px.data.data(), w * 4) == 0)
            impl_->pictures.keep(full, scale, px);
        SDL_SetRenderTarget(r_, nullptr);
    }
    if (!tex) return nullptr;
    // Drawn over solid black, a composed picture is solid.
    auto t = picture_texture(tex, size, w, h, true);
    t->path = std::string(path);
    impl_->picture_bytes += t->bytes;  // given way like a picture: asked for again, it is read back
    impl_->mark_drawn(t.get());
    const Texture* out = t.get();
    map.insert_or_assign(std::string(path), std::move(t));
    return out;
}

const Texture* SdlCanvas::add_image(std::string_view path, int w, int h, std::span<const uint8_t> rgba) {
    if (w <= 0 || h <= 0 || rgba.size() < static_cast<size_t>(w) * static_cast<size_t>(h) * 4) return nullptr;
    SDL_Surface* s = surface_from_rgba(w, h, rgba);
    SDL_Texture* tex = s ? make_texture(r_, s) : nullptr;
    if (s) SDL_FreeSurface(s);
    if (!tex) return nullptr;
    auto t = std::make_unique<Texture>();
    t->tex = tex;
    t->size = {static_cast<float>(w), static_cast<float>(h)};
    t->path = std::string(path);
    t->rgba.assign(rgba.begin(), rgba.begin() + static_cast<std::ptrdiff_t>(w * h * 4));
    const Texture* out = t.get();
    // What it replaces no longer counts.
    if (auto it = impl_->textures.find(path); it != impl_->textures.end() && it->second) {
        if (it->second.get() == impl_->with_pixels) impl_->with_pixels = nullptr;
        impl_->picture_bytes -= it->second->bytes;
    }
    impl_->textures.insert_or_assign(std::string(path), std::move(t));
    renew_serial();  // a replaced picture invalidates pointers nodes kept
    return out;
}

Vec2 SdlCanvas::texture_size(const Texture* t) const { return t ? t->size : Vec2{}; }
bool SdlCanvas::is_opaque(const Texture* t) const { return t && t->opaque; }

namespace {

// One textured quad: a rotated, scaled copy when the transform keeps right angles,
// otherwise two textured triangles.
void blit(SDL_Renderer* r, SDL_Texture* tex, float px_scale, Vec2 tex_px, Rect src, const Transform2D& xf, Vec2 dest,
          Color tint, bool flip_h, bool flip_v, ScaledParts* parts = nullptr) {
    if (tint.a <= 0) return;
    SDL_SetTextureColorMod(tex, tint.r8(), tint.g8(), tint.b8());
    SDL_SetTextureAlphaMod(tex, tint.a8());
    if (src.size.x <= 0 || src.size.y <= 0) src = {{0, 0}, tex_px / px_scale};
    float sx = xf.x.length(), sy = xf.y.length();
    if (std::abs(xf.x.dot(xf.y)) <= 1e-4f * sx * sy) {
        SDL_Rect s{
            static_cast<int>(std::lround(src.pos.x * px_scale)), static_cast<int>(std::lround(src.pos.y * px_scale)),
            static_cast<int>(std::lround(src.size.x * px_scale)), static_cast<int>(std::lround(src.size.y * px_scale))};
        float w = dest.x * sx, h = dest.y * sy;
        Vec2 c = xf.apply(dest / 2);
        SDL_FRect d{c.x - w / 2, c.y - h / 2, w, h};
        int flip = (flip_h ? SDL_FLIP_HORIZONTAL : 0) | (flip_v ? SDL_FLIP_VERTICAL : 0);
        if (xf.x.cross(xf.y) < 0) flip ^= SDL_FLIP_VERTICAL;  // a mirrored transform
        if (xf.x.y == 0 && xf.x.x > 0 && flip == 0) {
            if (!parts || !parts->draw(r, tex, s, d)) SDL_RenderCopyF(r, tex, &s, &d);
        } else {
            double deg = std::atan2(xf.x.y, xf.x.x) * (180.0 / PI);
            SDL_RenderCopyExF(r, tex, &s, &d, deg, nullptr, static_cast<SDL_RendererFlip>(flip));
        }
        return;
    }
    float u0 = src.pos.x * px_scale / tex_px.x, u1 = (src.pos.x + src.size.x) * px_scale / tex_px.x;
    float v0 = src.pos.y * px_scale / tex_px.y, v1 = (src.pos.y + src.size.y) * px_scale / tex_px.y;
    if (flip_h) std::swap(u0, u1);
    if (flip_v) std::swap(v0, v1);
    SDL_Color white{255, 255, 255, 255};
    auto vert = [&](Vec2 local, float u, float v) {
        Vec2 p = xf.apply(local);
        return SDL_Vertex{{p.x, p.y}, white, {u, v}};
    };
    SDL_Vertex q[4] = {vert({0, 0}, u0, v0), vert({dest.x, 0}, u1, v0), vert(dest, u1, v1), vert({0, dest.y}, u0, v1)};
    static const int quad[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(r, tex, q, 4, quad, 6);
}

Vec2 pixel_size(SDL_Texture* t) {
    int w = 0, h = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace

void SdlCanvas::draw_texture(const Texture* t, Rect src, const Transform2D& xf, Vec2 dest_size, Color tint, bool flip_h,
                             bool flip_v) {
    if (!t) return;
    impl_->mark_drawn(t);
    SDL_Texture* tex = t->tex;
    Vec2 tex_px = t->size * t->px_scale;
    if (t->sheet) {
        if (const Texture::Cell* c = impl_->cell_of(*const_cast<Texture*>(t), r_, src)) {
            tex = c->tex;
            tex_px = {static_cast<float>(c->rect.w), static_cast<float>(c->rect.h)};
            src.pos = {};
        } else {
            tex = t->tex;
        }
        trim_pictures(t);
    }
    if (!tex) return;
    // A turned copy has see-through corners of its own: it is always blended.
    if (t->opaque) {
        const bool copy = tint.a >= 1 && xf.x.y == 0 && xf.y.x == 0 && xf.x.x > 0 && xf.y.y > 0;
        SDL_SetTextureBlendMode(tex, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }
    blit(r_, tex, t->px_scale, tex_px, src, xf, dest_size, tint, flip_h, flip_v,
         t->readable && tex == t->tex ? &impl_->parts : nullptr);
}

void SdlCanvas::draw_outline(const Texture* t, Rect src, const Transform2D& xf, Vec2 dest_size, float px, Color c,
                             bool flip_h, bool flip_v) {
    if (!t || px <= 0 || c.a <= 0) return;
    auto* mt = const_cast<Texture*>(t);
    SDL_Texture* sil = nullptr;
    Vec2 tex_px;
    // A sheet's cell has a silhouette of its own.
    if (Texture::Cell* cell = mt->sheet ? impl_->cell_of(*mt, r_, src) : nullptr) {
        if (!cell->silhouette)
            if (SDL_Surface* view = impl_->cell_pixels(*mt, cell->rect)) {
                cell->silhouette = make_silhouette(r_, view);
                SDL_FreeSurface(view);
                impl_->account(*mt);
            }
        sil = cell->silhouette;
        tex_px = {static_cast<float>(cell->rect.w), static_cast<float>(cell->rect.h)};
        src.pos = {};
        trim_pictures(t);
    } else if (!mt->silhouette_tried) {
        mt->silhouette_tried = true;
        SDL_Surface* s = nullptr;
        if (!mt->rgba.empty()) {
            s = surface_from_rgba(static_cast<int>(t->size.x), static_cast<int>(t->size.y), mt->rgba);
        } else if (auto bytes = vfs().read(t->path, FileKind::picture)) {
            Vec2 logical;
            s = decode(*bytes, t->path, t->px_scale, logical, impl_->pictures);
        }
        if (s) {
            mt->silhouette = make_silhouette(r_, s);
            // A silhouette of a picture read from a file goes with it.
            if (mt->rgba.empty()) impl_->account(*mt);
            SDL_FreeSurface(s);
        }
    }
    if (!mt->sheet && mt->silhouette) {
        sil = mt->silhouette;
        tex_px = pixel_size(sil);
    }
    if (!sil) return;
    // Copies shifted all around; more directions once the ring gets wide enough to show gaps.
    int dirs = px > 2.5f ? 16 : 8;
    for (int i = 0; i < dirs; ++i) {
        Transform2D moved = xf;
        moved.o += Vec2::from_angle(2 * PI * static_cast<float>(i) / static_cast<float>(dirs)) * px;
        blit(r_, sil, t->px_scale, tex_px, src, moved, dest_size, c, flip_h, flip_v);
    }
}

// Shapes

namespace {

// Width of the soft edge of shapes in view pixels. The software renderer snaps vertices to
// whole pixels, so a narrower fringe shows as steps there.
constexpr float FRINGE = 1.5f;

SDL_Vertex colored(Vec2 p, SDL_Color c) { return SDL_Vertex{{p.x, p.y}, c, {0, 0}}; }

// The miter direction at a corner between two edge normals, scaled so the offset edges stay
// at unit distance; clamped for sharp corners.
Vec2 miter(Vec2 n0, Vec2 n1) {
    Vec2 m = n0 + n1;
    float l = m.length();
    if (l < 1e-4f) return n0;
    m = m / l;
    float d = std::max(m.dot(n0), 0.4f);
    return m / d;
}

uint64_t hash_bytes(const void* data, size_t n, uint64_t h) {
    uint64_t b = std::hash<std::string_view>{}(std::string_view(static_cast<const char*>(data), n));
    return h ^ (b + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2));
}

void draw_direct(SDL_Renderer* r, std::span<const SDL_Vertex> v, std::span<const int> idx) {
    SDL_RenderGeometry(r, nullptr, v.data(), static_cast<int>(v.size()), idx.empty() ? nullptr : idx.data(),
                       static_cast<int>(idx.size()));
}

void evict(ShapeCache& c) {
    while (!c.lru.empty() && (c.lru.size() > ShapeCache::MAX_ENTRIES || c.bytes > ShapeCache::MAX_BYTES)) {
        auto last = std::prev(c.lru.end());
        for (auto [it, end] = c.index.equal_range(last->key); it != end; ++it)
            if (it->second == last) {
                c.index.erase(it);
                break;
            }
        c.bytes -= static_cast<size_t>(last->w) * static_cast<size_t>(last->h) * 4;
        c.lru.pop_back();
    }
}

// Draws one-colour triangles (relative to the area's corner) into the area of a target as
// the renderer would draw them on the view, before blending: each triangle's pixels written
// as they are, onto clear pixels of the shape's own colour, so that the upright rectangles
// the renderer blends anyway keep that colour too.
void rasterise(SDL_Renderer* r, SDL_Texture* target, SDL_Rect area, std::span<const SDL_Vertex> v,
               std::span<const int> idx) {
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetRenderDrawBlendMode(r, &mode);
    Uint8 cr = 0, cg = 0, cb = 0, ca = 0;
    SDL_GetRenderDrawColor(r, &cr, &cg, &cb, &ca);
    SDL_SetRenderTarget(r, target);
    const SDL_Color k = v[0].color;
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, k.r, k.g, k.b, 0);
    SDL_RenderFillRect(r, &area);
    draw_direct(r, v, idx);
    SDL_SetRenderDrawBlendMode(r, mode);
    SDL_SetRenderTarget(r, nullptr);
    SDL_SetRenderDrawColor(r, cr, cg, cb, ca);
}

// Untextured triangles, from the cache when the same geometry was drawn before.
void draw_geometry(SDL_Renderer* r, ShapeCache& c, std::span<const SDL_Vertex> v, std::span<const int> idx) {
    if (!c.usable || v.empty()) return draw_direct(r, v, idx);
    float sx = 1, sy = 1;
    SDL_RenderGetScale(r, &sx, &sy);
    SDL_Rect vp;
    SDL_RenderGetViewport(r, &vp);
    if (sx != 1 || sy != 1 || vp.x != 0 || vp.y != 0 || SDL_GetRenderTarget(r)) return draw_direct(r, v, idx);
    float x0 = v[0].position.x, y0 = v[0].position.y, x1 = x0, y1 = y0;
    for (const SDL_Vertex& p : v) {
        x0 = std::min(x0, p.position.x), x1 = std::max(x1, p.position.x);
        y0 = std::min(y0, p.position.y), y1 = std::max(y1, p.position.y);
    }
    // Left of or above the view, truncation to whole pixels no longer moves with the shape.
    if (!(x0 >= 0 && y0 >= 0 && x1 < 65536 && y1 < 65536)) return draw_direct(r, v, idx);
    // One colour at varying alpha (every fill and line); gradients are drawn as they come.
    for (const SDL_Vertex& p : v)
        if (p.color.r != v[0].color.r || p.color.g != v[0].color.g || p.color.b != v[0].color.b)
            return draw_direct(r, v, idx);
    const int kx = static_cast<int>(x0), ky = static_cast<int>(y0);
    const int w = static_cast<int>(std::ceil(x1)) - kx + 2, h = static_cast<int>(std::ceil(y1)) - ky + 2;
    if (w > ShapeCache::MAX_SIDE || h > ShapeCache::MAX_SIDE) return draw_direct(r, v, idx);
    // Subtracting the whole-pixel corner is exact, so the renderer sees the same fractions.
    c.rel.assign(v.begin(), v.end());
    for (SDL_Vertex& p : c.rel)
        p.position = {p.position.x - static_cast<float>(kx), p.position.y - static_cast<float>(ky)};
    uint64_t key = hash_bytes(c.rel.data(), c.rel.size() * sizeof(SDL_Vertex), 0xCBF29CE484222325ull);
    key = hash_bytes(idx.data(), idx.size() * sizeof(int), key);

    const SDL_Rect dst{kx, ky, w, h};
    for (auto [it, end] = c.index.equal_range(key); it != end; ++it) {
        ShapeCache::Entry& e = *it->second;
        if (e.verts.size() != c.rel.size() || e.idx.size() != idx.size() ||
            std::memcmp(e.verts.data(), c.rel.data(), c.rel.size() * sizeof(SDL_Vertex)) != 0 ||
            !std::equal(idx.begin(), idx.end(), e.idx.begin()))
            continue;
        c.lru.splice(c.lru.begin(), c.lru, it->second);
        SDL_RenderCopy(r, e.tex, nullptr, &dst);
        return;
    }
    if (c.seen.insert(key).second) {
        c.seen_order.push_back(key);
        if (c.seen_order.size() > ShapeCache::MAX_SEEN) {
            c.seen.erase(c.seen_order.front());
            c.seen_order.pop_front();
        }
        // Small shapes go through scratch pixels even so: written there unblended, their
        // triangles skip the renderer's surface per triangle.
        if (w > ShapeCache::SCRATCH || h > ShapeCache::SCRATCH) return draw_direct(r, v, idx);
        if (!c.scratch) {
            c.scratch =
                SDL_CreateTexture(r, c.format, SDL_TEXTUREACCESS_TARGET, ShapeCache::SCRATCH, ShapeCache::SCRATCH);
            if (!c.scratch) return draw_direct(r, v, idx);
            SDL_SetTextureBlendMode(c.scratch, SDL_BLENDMODE_BLEND);
        }
        const SDL_Rect area{0, 0, w, h};
        rasterise(r, c.scratch, area, c.rel, idx);
        SDL_RenderCopy(r, c.scratch, &area, &dst);
        return;
    }

    SDL_Texture* tex = SDL_CreateTexture(r, c.format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!tex) return draw_direct(r, v, idx);
    rasterise(r, tex, {0, 0, w, h}, c.rel, idx);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    ++c.built;

    c.lru.emplace_front();
    ShapeCache::Entry& e = c.lru.front();
    e.verts = c.rel;
    e.idx.assign(idx.begin(), idx.end());
    e.key = key;
    e.tex = tex;
    e.w = w;
    e.h = h;
    c.bytes += static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    c.index.emplace(key, c.lru.begin());
    evict(c);
    SDL_RenderCopy(r, tex, nullptr, &dst);
}

}  // namespace

void SdlCanvas::fill_polygon(std::span<const Vec2> local, const Transform2D& xf, Color c) {
    if (local.size() < 3 || c.a <= 0) return;
    auto& pts = impl_->pts;
    pts.clear();
    for (Vec2 p : local) {
        Vec2 v = xf.apply(p);
        if (pts.empty() || (v - pts.back()).length_squared() > 1e-6f) pts.push_back(v);
    }
    while (pts.size() > 1 && (pts.front() - pts.back()).length_squared() <= 1e-6f) pts.pop_back();
    const size_t n = pts.size();
    if (n < 3) return;
    auto& idx = impl_->idx;
    idx.clear();
    triangulate_polygon(pts, idx);

    SDL_Color solid = sdl_color(c), clear = solid;
    clear.a = 0;
    auto& v = impl_->verts;
    v.resize(2 * n);
    // A fringe fading out past the edge smooths it. It lies wholly outside, so shapes that
    // meet at a pixel edge (a backdrop filling the view) leave no seam.
    float sign = signed_area(pts) < 0 ? -1.f : 1.f;
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = pts[(i + n - 1) % n], b = pts[i], d = pts[(i + 1) % n];
        Vec2 n0 = Vec2{(b - a).y, -(b - a).x}.normalized() * sign;
        Vec2 n1 = Vec2{(d - b).y, -(d - b).x}.normalized() * sign;
        v[i] = colored(b, solid);
        v[i + n] = colored(b + miter(n0, n1) * FRINGE, clear);
    }
    for (size_t i = 0; i < n; ++i) {
        int a = static_cast<int>(i), b = static_cast<int>((i + 1) % n);
        int oa = a + static_cast<int>(n), ob = b + static_cast<int>(n);
        idx.insert(idx.end(), {a, b, ob, a, ob, oa});
    }
    // An upright rectangle is filled as one by the renderer, already cheaply, and blended
    // in a way a cached copy would not repeat to the last bit.
    bool upright_box = n == 4 && ((pts[0].x == pts[1].x && pts[1].y == pts[2].y && pts[2].x == pts[3].x) ||
                                  (pts[0].y == pts[1].y && pts[1].x == pts[2].x && pts[2].y == pts[3].y));
    if (upright_box) draw_direct(r_, v, idx);
    else draw_geometry(r_, impl_->shapes, v, idx);
}

void SdlCanvas::polyline(std::span<const Vec2> local, const Transform2D& xf, float width, Color c, bool closed) {
    if (local.size() < 2 || c.a <= 0 || width <= 0) return;
    auto& pts = impl_->pts;
    pts.clear();
    for (Vec2 p : local) {
        Vec2 v = xf.apply(p);
        if (pts.empty() || (v - pts.back()).length_squared() > 1e-6f) pts.push_back(v);
    }
    if (closed)
        while (pts.size() > 2 && (pts.front() - pts.back()).length_squared() <= 1e-6f) pts.pop_back();
    const size_t n = pts.size();
    if (n < 2) return;
    closed = closed && n > 2;
    float w = width * std::sqrt(std::abs(xf.x.cross(xf.y)));
    if (w < 1) {
        c.a *= w;  // hairlines fade instead of thinning below a pixel
        w = 1;
    }
    float core = std::max(0.f, w / 2 - FRINGE / 2), edge = w / 2 + FRINGE / 2;

    auto& offs = impl_->offs;
    offs.clear();
    auto normal = [&](size_t i) {  // of the segment from point i to i + 1
        Vec2 d = (pts[(i + 1) % n] - pts[i]).normalized();
        return Vec2{-d.y, d.x};
    };
    for (size_t i = 0; i < n; ++i) {
        bool first = i == 0, last = i == n - 1;
        if (!closed && first) offs.push_back(normal(0));
        else if (!closed && last) offs.push_back(normal(n - 2));
        else offs.push_back(miter(normal((i + n - 1) % n), normal(i)));
    }
    SDL_Color solid = sdl_color(c), clear = solid;
    clear.a = 0;
    auto& v = impl_->verts;
    v.clear();
    for (size_t i = 0; i < n; ++i) {
        Vec2 p = pts[i], o = offs[i];
        v.push_back(colored(p + o * edge, clear));
        v.push_back(colored(p + o * core, solid));
        v.push_back(colored(p - o * core, solid));
        v.push_back(colored(p - o * edge, clear));
    }
    auto& idx = impl_->idx;
    idx.clear();
    size_t segs = closed ? n : n - 1;
    for (size_t s = 0; s < segs; ++s) {
        int a = static_cast<int>(s * 4), b = static_cast<int>(((s + 1) % n) * 4);
        for (int k = 0; k < 3; ++k) idx.insert(idx.end(), {a + k, a + k + 1, b + k + 1, a + k, b + k + 1, b + k});
    }
    draw_geometry(r_, impl_->shapes, v, idx);
}

void SdlCanvas::triangles(std::span<const Vec2> local, std::span<const Color> colors, const Transform2D& xf) {
    size_t n = local.size() - local.size() % 3;
    if (n == 0 || colors.empty()) return;
    auto& v = impl_->verts;
    v.clear();
    for (size_t i = 0; i < n; ++i)
        v.push_back(colored(xf.apply(local[i]), sdl_color(colors[i < colors.size() ? i : colors.size() - 1])));
    draw_geometry(r_, impl_->shapes, std::span(v).first(n), {});
}

void SdlCanvas::set_clip(const Rect* r) {
    if (!r) {
        SDL_RenderSetClipRect(r_, nullptr);
        return;
    }
    int x0 = static_cast<int>(std::floor(r->pos.x)), y0 = static_cast<int>(std::floor(r->pos.y));
    int x1 = static_cast<int>(std::ceil(r->end().x)), y1 = static_cast<int>(std::ceil(r->end().y));
    SDL_Rect rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_RenderSetClipRect(r_, &rect);
}

// Text

void SdlCanvas::draw_text(std::string_view text, const TextStyle& style, float wrap_width, HAlign align,
                          const Transform2D& xf, Color tint) {
    if (text.empty() || tint.a <= 0) return;  // faded out: not even a lookup
    TextKey key{text,
                style.size,
                std::max(0, style.outline),
                pack(style.color),
                pack(style.outline_color),
                std::max(0.f, wrap_width),
                align};
    if (key.outline == 0) key.outline_color = 0;  // does not change the pixels then
    auto& im = *impl_;
    TextEntry* e = nullptr;
    if (auto it = im.text_index.find(key); it != im.text_index.end()) {
        im.text_lru.splice(im.text_lru.begin(), im.text_lru, it->second);
        e = &*it->second;
    } else {
        if (!layout_text(text, key.size, key.outline, key.wrap, im.layout) || im.layout.size.x <= 0) return;
        ++im.text_renders;
        int bw = static_cast<int>(std::ceil(im.layout.size.x)), bh = static_cast<int>(std::ceil(im.layout.size.y));
        SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, bw, bh, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!block) return;
        SDL_FillRect(block, nullptr, 0);
        TTF_Font* fill = fonts().font(key.size);
        // SDL_ttf draws a colour of alpha 0 fully opaque, so an invisible pass is skipped.
        TTF_Font* ring =
            key.outline > 0 && style.outline_color.a8() > 0 ? fonts().font(key.size, key.outline) : nullptr;
        bool fill_shows = style.color.a8() > 0;
        std::string line;
        for (size_t i = 0; i < im.layout.lines.size(); ++i) {
            const auto& l = im.layout.lines[i];
            if (l.len == 0) continue;
            line.assign(text.substr(l.begin, l.len));
            int x = static_cast<int>(line_x(im.layout, l, align));
            int y = static_cast<int>(std::lround(static_cast<float>(i) * im.layout.line_height));
            if (ring)
                if (SDL_Surface* s = TTF_RenderUTF8_Blended(ring, line.c_str(), sdl_color(style.outline_color))) {
                    blend_over(s, block, x, y);
                    SDL_FreeSurface(s);
                }
            if (!fill_shows) continue;
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(fill, line.c_str(), sdl_color(style.color))) {
                blend_over(s, block, x + key.outline, y + key.outline);
                SDL_FreeSurface(s);
            }
        }
        SDL_Texture* tex = SDL_CreateTextureFromSurface(r_, block);
        SDL_FreeSurface(block);
        if (!tex) return;
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        im.text_lru.emplace_front();
        e = &im.text_lru.front();
        e->text.assign(text);
        e->key = key;
        e->key.text = e->text;
        e->tex.tex = tex;
        e->tex.size = {static_cast<float>(bw), static_cast<float>(bh)};
        e->bytes = static_cast<size_t>(bw) * static_cast<size_t>(bh) * 4;
        im.text_bytes += e->bytes;
        im.text_index.emplace(e->key, im.text_lru.begin());
        // Least recently drawn texts go first; the one just made always stays.
        while (im.text_lru.size() > 1 &&
               (im.text_lru.size() > TEXT_CACHE_ENTRIES || im.text_bytes > TEXT_CACHE_BYTES)) {
            TextEntry& old = im.text_lru.back();
            im.text_bytes -= old.bytes;
            im.text_index.erase(old.key);
            im.text_lru.pop_back();
        }
    }
    Transform2D at = xf;
    // Upright, unscaled text lands on whole pixels so it stays sharp.
    if (xf.x == Vec2{1, 0} && xf.y == Vec2{0, 1}) at.o = {std::round(xf.o.x), std::round(xf.o.y)};
    blit(r_, e->tex.tex, 1, e->tex.size, {}, at, e->tex.size, tint, false, false);
}

}  // namespace eng
