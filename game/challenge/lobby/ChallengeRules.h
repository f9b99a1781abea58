#pragma once

namespace Quenbrook::ChallengeRules {

inline constexpr const char* kTitle = "Reglas del desafío";

inline constexpr const char* kRules =
    "<color=#F6E965>Rondas</color>\n"
    "Cada día hay dos rondas: de 08:00 a 11:30 y de 20:00 a 23:30. Cada ronda se juega una sola vez "
    "y dura 180 segundos, o menos si su horario termina antes.\n\n"
    "<color=#F6E965>Corazones</color>\n"
    "Tienes 3 corazones al día. Cada respuesta equivocada cuesta uno y sin corazones no se puede "
    "jugar. Mira un vídeo para ganar un corazón más.\n\n"
    "<color=#F6E965>Pistas</color>\n"
    "En cada ronda puedes usar 2 pistas. Las dos primeras del día son gratis; después cada una "
    "cuesta 150 diamantes.\n\n"
    "<color=#F6E965>Puntos</color>\n"
    "Cada respuesta correcta suma 5 puntos a tu ronda.\n\n"
    "<color=#F6E965>Clasificaciones</color>\n"
    "Compites con otros 30 jugadores en la clasificación del día y en la de la semana, que suma "
    "los días de lunes a sábado.\n\n"
    "<color=#F6E965>Premios</color>\n"
    "Tras la ronda 2, los diez primeros del día recogen diamantes. El domingo los diez primeros de "
    "la semana recogen su premio: los tres primeros abren un cofre y eligen uno de sus tres premios.";

} // namespace Quenbrook::ChallengeRules
