/*
 * Gives an officer its figure, already walking through its pictures; the caller still has to place
 * it, add it to a layer and mark the officer active.
 */
#include "game/police/Cop.h"

#include "engine/action/Actions.h"
#include "engine/app/Context.h"
#include "engine/node/Sprite.h"

void Cop::CreateCop(eng::Context& ctx) {
    figure = eng::Sprite::create(ctx, "character/cop_1.png");
    figure->setScale(2);
    figure->runAction(eng::RepeatForever::create(
        eng::Animate::create({"character/cop_1.png", "character/cop_2.png", "character/cop_3.png",
                              "character/cop_4.png"},
                             0.1f)));
}
