#pragma once

#include "engine/core/Math.h"

namespace Quenbrook {

class AnswerBoard;
class Node;
class QuestionBoard;
class ShowImagePanel;

// The level scene's question and answer boards as scene objects, dressed with the shipped
// pictures. The parent is expected to be centred on the canvas (the canvas itself or a
// full-screen node); the boards then sit between the head-up display and the prop bar.
inline constexpr Vec2 kAnswerBoardPos{0, -520};
inline constexpr Vec2 kQuestionBoardSize{640, 470};
inline constexpr Vec2 kAnswerButtonSize{640, 120};
inline constexpr int kShowImagePanelSortOrder = 10;

// Held inactive over the whole canvas, drawn above the boards.
ShowImagePanel& BuildShowImagePanel(Node& canvas);
QuestionBoard& BuildQuestionBoard(Node& parent, ShowImagePanel* panel);
// The question board in a "QuestionHolder" node, at a scene's own place and scale on the canvas.
QuestionBoard& BuildHeldQuestionBoard(Node& canvas, Vec2 position, float scale);
// Four buttons Answer0..Answer3; their layout positions become the board's AnswerPosList.
AnswerBoard& BuildAnswerBoard(Node& parent, Vec2 position = kAnswerBoardPos);

} // namespace Quenbrook
