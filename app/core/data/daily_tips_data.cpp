/*
 * Turns three small sets of Spanish texts into a table of 365 daily tips and picks one row by
 * calendar date. Each set pairs advice topics with closing sentences, and appendBlock() joins
 * every pair into one tip. buildRows() appends the sets in a fixed order, so the position of a row
 * decides the day it appears. The table is built on the first call of rows() and kept for the rest
 * of the run. forDate() reduces a moment to its local date, rowForDate() turns the date into an
 * index, and rows() supplies the tip.
 */
#include "core/data/daily_tips_data.h"

#include <cstddef>
#include <iterator>

namespace vorela {
namespace {

// The raw material of a tip before a closing sentence is added. Plain char pointers let the arrays
// be constexpr, so their sizes can be checked at compile time; the text becomes QString only when
// the table is built.
struct Topic {
    // Comes back once per closing sentence, so a title alone does not identify a row: "Censura
    // automática" stands in rows 0, 10, 20 and so on up to 100.
    const char* title;
    // A complete sentence with its own full stop, because the closing sentence follows it after a
    // single space.
    const char* advice;
};

// --- Photo editor and privacy -------------------------------------------

constexpr Topic kPhotoTopics[] = {
    {"Censura automática",
     "Úsala cuando el rostro permanezca visible durante buena parte de la imagen; después revisa los bordes para confirmar que ojos, frente y mentón queden cubiertos."},
    {"Censura manual",
     "Conviene cuando hay reflejos, máscaras, poca luz o el rostro aparece parcialmente oculto; dibuja el área un poco más amplia que la cara."},
    {"Mejora automática",
     "Aplícala primero en fotos oscuras o apagadas para equilibrar luz, contraste y color sin cambiar la identidad de la persona."},
    {"Mejora con IA",
     "Úsala en imágenes con pérdida de detalle, ruido o compresión; compara antes y después para evitar una piel demasiado lisa."},
    {"Marca por destinatario",
     "Crea una marca diferente para cada persona que recibe el archivo; así podrás reconocer el origen de una copia compartida sin permiso."},
    {"Datos en la marca",
     "Incluye nombre, alias, número de teléfono o ID de usuario cuando exista; usa solo los datos necesarios para identificar al destinatario."},
    {"Marca repetida",
     "En contenido exclusivo, repite una marca tenue por varias zonas para que no pueda eliminarse con un recorte sencillo."},
    {"Marca discreta",
     "Una opacidad moderada protege la imagen sin impedir verla; colócala sobre zonas con textura para que sea más difícil borrarla."},
    {"Vista previa protegida",
     "Antes de enviar una muestra, censura el rostro y agrega una marca de agua personalizada; conserva el original sin modificaciones en una carpeta separada."},
    {"Recorte seguro",
     "Evita recortar tan cerca del rostro que una marca o censura quede fuera del encuadre final; revisa siempre el resultado después del recorte."},
};

// Eleven closings over ten topics give 110 tips, rows 0 to 109. Each sentence stays for ten days
// in a row while the topics change. Adding one topic here would add eleven rows and adding one
// closing would add ten, so either must be balanced elsewhere to keep the total at 365.
constexpr const char* kPhotoClosings[] = {
    "Haz esta revisión antes de publicar en una red social.",
    "Haz esta revisión antes de enviar una vista previa.",
    "Haz esta revisión cuando trabajes con contenido exclusivo.",
    "Haz esta revisión cuando la imagen haya pasado por mensajería.",
    "Haz esta revisión cuando aparezcan varias personas.",
    "Haz esta revisión cuando el fondo sea muy claro.",
    "Haz esta revisión cuando el fondo sea muy oscuro.",
    "Haz esta revisión cuando la cara esté cerca del borde.",
    "Haz esta revisión cuando la imagen tenga baja resolución.",
    "Haz esta revisión cuando prepares una entrega personalizada.",
    "Haz esta revisión cuando necesites conservar evidencia del destinatario.",
};

// --- Video editor -------------------------------------------------------

constexpr Topic kVideoTopics[] = {
    {"Divide antes de editar",
     "Separa el fragmento exacto antes de aplicar censura, audio o efectos; así el procesamiento afecta solo la parte necesaria y tarda menos."},
    {"Censura en movimiento",
     "Si la persona baila o gira rápido, usa seguimiento alto y revisa el recorrido completo antes de exportar; una detección correcta al inicio no garantiza el resto."},
    {"Área de censura",
     "Amplía el área cuando haya movimientos bruscos o giros de cabeza; redúcela solo si el seguimiento se mantiene centrado durante todo el clip."},
    {"Audio por fragmento",
     "Selecciona el clip correcto en el timeline antes de cambiar volumen o efectos; cada fragmento puede conservar una configuración distinta."},
    {"Entrada de música",
     "Coloca la música unos segundos después del inicio cuando quieras conservar una introducción hablada o el sonido ambiente inicial."},
    {"Recorte musical",
     "Usa solo la sección de la canción que acompaña mejor el ritmo del video; mover el inicio del audio cambia qué parte se escucha sin alterar el archivo original."},
    {"Fade de audio",
     "Añade entrada y salida gradual para evitar cortes secos, especialmente cuando la música empieza o termina dentro del video."},
    {"Marca en video",
     "Personaliza la marca con los datos del destinatario y repítela en zonas distintas si el video puede recortarse o ampliarse."},
    {"Formato para redes",
     "Selecciona el formato final antes de colocar marcas o censuras manuales; un cambio posterior de lienzo puede alterar su posición visual."},
    {"Exportación de prueba",
     "Antes de exportar un proyecto largo, crea una prueba corta con el mismo formato, audio y censura para confirmar que todo se reproduce correctamente."},
    {"Capas de video",
     "Usa capas para insertar una segunda toma o elemento visual sin destruir el clip principal; ajusta primero posición y duración en el timeline."},
    {"Orden del timeline",
     "Mantén cada tipo de contenido en su pista: video principal, capas y audio; un proyecto ordenado es más fácil de corregir y reutilizar."},
    {"Volumen original",
     "Baja el audio del video en lugar de eliminarlo cuando quieras conservar ambiente por debajo de la música."},
    {"Efectos de voz",
     "Aplica efectos solo al fragmento necesario y escucha la vista previa; un efecto intenso durante todo el video puede dificultar entender la voz."},
    {"Revisión final",
     "Reproduce desde el inicio hasta el final después del último cambio; comprueba sincronización, censura, marcas y cortes antes de exportar."},
};

// Nine closings over fifteen topics give 135 tips, rows 110 to 244, which in a common year run
// from April 21 to September 2. Each sentence must make sense after any of the fifteen pieces of
// advice, since all pairs are shown.
constexpr const char* kVideoClosings[] = {
    "Resulta especialmente importante en clips cortos.",
    "Resulta especialmente importante en videos verticales.",
    "Resulta especialmente importante en proyectos con varias pistas.",
    "Resulta especialmente importante cuando la persona se mueve rápido.",
    "Resulta especialmente importante cuando agregues música externa.",
    "Resulta especialmente importante cuando prepares contenido para diferentes redes.",
    "Resulta especialmente importante cuando uses varias marcas de agua.",
    "Resulta especialmente importante cuando el video tenga audio importante.",
    "Resulta especialmente importante cuando trabajes con un archivo de alta resolución.",
};

// --- Live tools ---------------------------------------------------------

constexpr Topic kLiveTopics[] = {
    {"Ruleta guardada",
     "Guarda una ruleta para cada dinámica: retos rápidos, decisiones del chat, recompensas o actividades especiales. Así cambias de juego sin reescribir opciones durante el directo."},
    {"Opciones de ruleta",
     "Escribe acciones claras y breves en cada casilla; una opción que se entiende en segundos mantiene mejor el ritmo de la transmisión."},
    {"Ruletas por tema",
     "Prepara varias ruletas con estilos distintos y elige la adecuada según el momento del live, la audiencia o el tipo de reto."},
    {"Rifa por eliminación",
     "En el módulo de rifas, el ganador es el último participante que permanece en la lista; explica esta regla antes de comenzar para mantener la expectativa."},
    {"Varias rifas",
     "Puedes crear muchas rifas y conservarlas para eventos diferentes; usa nombres descriptivos para reconocer rápidamente cuál abrir."},
    {"Lista de participantes",
     "Revisa nombres repetidos o escritos de forma diferente antes de iniciar una rifa; una lista limpia evita confusiones al final."},
    {"Un dado",
     "Usa un dado cuando la dinámica tenga seis resultados directos, como elegir un nivel, una acción o una duración."},
    {"Dos dados",
     "Usa dos dados cuando necesites más combinaciones o quieras que el resultado dependa de la suma de ambos."},
    {"Dados y tabla",
     "Define antes qué significa cada resultado y muéstralo al público; así el lanzamiento se siente transparente y fácil de seguir."},
    {"Ahorcado por letras",
     "Convierte cada letra en una participación individual; el público puede descubrir la palabra poco a poco mientras la partida sigue activa."},
    {"Comodines del ahorcado",
     "Reserva los comodines para aportes de mayor valor que una letra normal; pueden revelar una pista, corregir un error o descubrir varias letras."},
    {"Palabras para ahorcado",
     "Prepara palabras relacionadas con tu contenido o con el tema del directo; evita términos demasiado largos que hagan lenta la partida."},
    {"Timer configurable",
     "Configura el temporizador según la duración real del reto y deja unos segundos extra para explicar las reglas antes de comenzar."},
    {"Timers preparados",
     "Guarda duraciones habituales para retos cortos, pausas o actividades largas; cambiar entre ellas será más rápido durante el live."},
    {"Timer visible",
     "Anuncia qué sucede cuando el tiempo termina; una consecuencia clara hace que la cuenta regresiva tenga más emoción."},
    {"Baúles por recompensa",
     "Crea tantos baúles como necesites y asigna recompensas diferentes a cada uno; puedes tener grupos normales, especiales o temáticos."},
    {"Baúl misterioso",
     "No reveles el contenido antes de elegirlo; la incertidumbre es parte de la dinámica y mantiene la atención del público."},
    {"Orden de baúles",
     "Pon nombres internos claros a tus configuraciones de baúles para cargarlas rápido sin confundir premios de distintos eventos."},
    {"Preparación del live",
     "Antes de transmitir, abre cada módulo que usarás y revisa sus opciones guardadas; preparar todo evita silencios mientras buscas configuraciones."},
    {"Rotación de dinámicas",
     "Alterna ruleta, rifas, dados, ahorcado, timer y baúles para que las actividades no se sientan repetitivas durante varios días."},
};

// Six closings over twenty topics give 120 tips, rows 245 to 364, from September 3 to the end of a
// common year. Each sentence therefore stays for twenty days.
constexpr const char* kLiveClosings[] = {
    "Es una buena opción al iniciar una transmisión.",
    "Es una buena opción durante una meta.",
    "Es una buena opción para una audiencia pequeña.",
    "Es una buena opción para una audiencia activa.",
    "Es una buena opción en una dinámica rápida.",
    "Es una buena opción en un evento especial.",
};

// Appends one block: every closing sentence runs through every topic, so
// consecutive days change the topic and the closing sentence changes once a
// whole round of topics has been shown.
template <std::size_t TopicCount, std::size_t ClosingCount>
void appendBlock(QList<DailyTip>& rows, const char* category, const Topic (&topics)[TopicCount],
                 const char* const (&closings)[ClosingCount]) {
    // Converted once per block; the rows then share this string's data through Qt's implicit
    // sharing. fromUtf8() needs the literals to be compiled as UTF-8, or the accented letters
    // would come out wrong.
    const QString categoryText = QString::fromUtf8(category);
    // The closings must be the outer loop. Within a block, a row's position is closing index *
    // TopicCount + topic index: photo row 31 is closing 3 with topic 1, "Censura manual". Swapping
    // the loops would show the same topic on consecutive days.
    for (const char* closing : closings) {
        const QString closingText = QString::fromUtf8(closing);
        for (const Topic& topic : topics) {
            // The values follow the member order of DailyTip: category, title, text. All three are
            // QString, so a swapped pair would still compile.
            rows.append(DailyTip{categoryText, QString::fromUtf8(topic.title),
                                 QString::fromUtf8(topic.advice) + QLatin1Char(' ') + closingText});
        }
    }
}

// Builds the whole table in memory. The order of the three calls is part of the result: photo tips
// start at row 0, video tips at row 110 and live tips at row 245. Reordering them, or the entries
// inside an array, moves tips to other days.
QList<DailyTip> buildRows() {
    QList<DailyTip> rows;
    // The final size is known in advance, so the list need not grow while the blocks are appended.
    rows.reserve(DailyTipsData::kRowCount);
    appendBlock(rows, "Editor de Fotos y privacidad", kPhotoTopics, kPhotoClosings);
    appendBlock(rows, "Editor de Video", kVideoTopics, kVideoClosings);
    appendBlock(rows, "Herramientas Live", kLiveTopics, kLiveClosings);
    return rows;
}

// Checks 10 * 11 + 15 * 9 + 20 * 6 = 110 + 135 + 120 = 365 at compile time. With fewer rows, late
// dates would index past the end of the table; with more, the extra tips would never be shown. It
// checks the total only, so the row counts of the single blocks may shift as long as the sum
// holds.
static_assert(std::size(kPhotoTopics) * std::size(kPhotoClosings) +
                      std::size(kVideoTopics) * std::size(kVideoClosings) +
                      std::size(kLiveTopics) * std::size(kLiveClosings) ==
                  DailyTipsData::kRowCount,
              "the three blocks must cover one tip per day of a common year");

}  // namespace

// Returns a reference to the one shared table, which stays valid until the program's static
// objects are destroyed. The function-local static is initialised once even when several threads
// make the first call together.
const QList<DailyTip>& DailyTipsData::rows() {
    static const QList<DailyTip> table = buildRows();
    return table;
}

// Expects a valid date, for which dayOfYear() counts from 1; subtracting 1 makes January 1 row 0.
// February 1 is day 32 and gives row 31. After February 29 a leap year runs one row ahead of a
// common year: March 1 is day 60 and row 59 in a common year, but day 61 and row 60 in a leap
// year.
int DailyTipsData::rowForDate(const QDate& date) {
    // Whole days since January 1 of the same year. Counting calendar days
    // (instead of elapsed seconds) keeps daylight-saving shifts from moving
    // the boundary away from local midnight.
    return (date.dayOfYear() - 1) % kRowCount;
}

// Returns a copy of the row, so the caller may keep or change it without touching the shared
// table.
DailyTip DailyTipsData::forDate(const QDate& date) {
    return rows().at(rowForDate(date));
}

// The conversion to local time has to come before the date is taken. A moment given as 03:00 UTC
// on January 2 is still 21:00 on January 1 in a zone six hours behind UTC, so it selects row 0
// there, not row 1.
DailyTip DailyTipsData::forDate(const QDateTime& moment) {
    return forDate(moment.toLocalTime().date());
}

}  // namespace vorela
