#pragma once

// The pieces a portrait is painted from, all in figure units.

#include "resources/generator/drawing.h"
#include "resources/generator/portrait.h"

namespace stakko::assets {

void PaintScene(QPainter& p, const Look& look);
void PaintFigure(QPainter& p, const Look& look);

void PaintHairBack(QPainter& p, const Look& look);
void PaintHairFront(QPainter& p, const Look& look);
void PaintFace(QPainter& p, const Look& look);
void PaintHat(QPainter& p, const Look& look);
void PaintJewellery(QPainter& p, const Look& look);

}  // namespace stakko::assets
