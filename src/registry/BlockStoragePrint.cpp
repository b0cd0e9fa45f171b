// The level printout of edit mode: one "cloneBodyNormalized2(...)" line per block.
#include "registry/BlockStorage.h"

#include <charconv>
#include <cmath>

#include "level/b2Body.h"
#include "platform/Clipboard.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/NumberText.h"
#include "registry/ChildScan.h"

namespace skew {
namespace {

// Rounding noise (and a negative zero) would otherwise print as "-0" or "1e-07".
constexpr double kPrintedAsZero = 0.0001;

// to_chars, unlike printf, never takes the decimal point from the locale.
void AppendReal(std::string& out, double value) {
    if (std::abs(value) < kPrintedAsZero) value = 0;
    skew::AppendReal(out, value, 15);
}

double DegreesFromZeroTo360(float degrees) {
    double turned = std::fmod(static_cast<double>(degrees), 360.0);
    if (turned < 0) turned += 360.0;
    return turned < 360.0 ? turned : 0.0;  // a tiny negative angle can round up to 360
}

}  // namespace

std::string BlockStorage::PrintLevel(const std::string& title) {
    std::string text = "// " + title + "\n";
    ForEachChildLastToFirst(Object(), [&](const GameObject& child) {
        const b2Body* body = child.GetComponent<b2Body>();
        if (!body) return;
        const Vec3 at = child.Position();
        text += "cloneBodyNormalized2(" + std::to_string(body->iD);
        for (double value : {body->radius, DegreesFromZeroTo360(child.Rotation()), body->width, body->height,
                             static_cast<double>(at.x), static_cast<double>(at.y)}) {
            text += ", ";
            AppendReal(text, value);
        }
        text += ");\n";
    });
    Clipboard::SetText(text);
    Log(text);
    return text;
}

}  // namespace skew
