#pragma once
// A picture from a sheet of columns x rows frames, looked up by resource path.
#include <string>

#include "engine/scene/node.hpp"

namespace eng {

class Texture;

class Sprite : public Node {
public:
    // A picture in one call: `make_child<Sprite>({.name = "icon", .texture = path, .size = {64, 64}})`.
    // Its defaults are the sprite's defaults.
    struct Desc {
        std::string name{};
        std::string texture{};  // resource path, e.g. "art/title/sky.svg"
        int hframes = 1, vframes = 1, frame = 0;
        Vec2 position{};
        // Drawn size of one frame; zero means the frame's own pixel size.
        Vec2 size{};
        bool centered = true;
        Vec2 offset{};
        bool flip_h = false, flip_v = false;
        Color tint{};
        // The highlight outline around the picture's silhouette; 0 is off.
        float outline_size = 0;
        Color outline_color{1, 1, 1, 1};
        bool visible = true;
        int z_index = 0;
    };
    Sprite() : Sprite(Desc{}) {}
    explicit Sprite(Desc d);

    // As in Desc, which sets them all.
    std::string texture;
    int hframes, vframes, frame;
    bool centered;
    Vec2 offset;
    bool flip_h, flip_v;
    Color tint;
    Vec2 size;
    float outline_size;
    Color outline_color;

    bool draws() const override { return !texture.empty(); }
    void draw(Canvas& canvas, const Transform2D& xf, Color mod) const override;
    bool paints_opaque(Canvas& canvas) const override;
    // The source rectangle of the current frame in a picture of this size.
    Rect frame_rect(Vec2 texture_size) const;

protected:
    std::unique_ptr<Node> clone_self() const override { return std::make_unique<Sprite>(*this); }

private:
    // The picture looked up on this canvas, kept while the path and the canvas's pictures stay.
    const Texture* picture(Canvas& canvas) const;
    mutable const Texture* cached_ = nullptr;
    mutable std::string cached_path_;
    mutable uint64_t cached_serial_ = 0;  // of the canvas the pointer came from
};

}  // namespace eng
