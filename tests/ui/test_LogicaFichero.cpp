// The rules of record windows without a window: the words of the record's
// noun, the composed hints and sentences, the save decision and the key map.

#include "ui/LogicaFichero.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace brv;

namespace {

// Checks the text, state and key rules of the record windows as plain function calls, so no window
// has to exist. PalabrasRegistro::Para builds the inflected words of a noun, and the hint and
// sentence functions join those words into the texts compared here. EstadoFichero holds whether a
// record is changed or being added, and DecidirGuardar turns that state and the user's answer into
// the next step. The tests share no objects, so they can run in any order.
TEST(PalabrasRegistro, FormsByGenderAndNumber)
{
    struct Caso {
        const char* nombre;
        PalabrasRegistro p;
        QStringList esperado; // del, un, el, mostrado, primer, ultimo, nuevo
    };
    const Caso casos[] = {
        {"masculine", PalabrasRegistro::Para(QStringLiteral("cliente"), Genero::Masculino),
         {"del ", "un ", "el ", "mostrado ", "primer ", "ultimo ", "nuevo "}},
        {"feminine", PalabrasRegistro::Para(QStringLiteral("serie"), Genero::Femenino),
         {"de la ", "una ", "la ", "mostrada ", "primera ", "ultima ", "nueva "}},
        {"masculine plural", PalabrasRegistro::Para(QStringLiteral("datos"), Genero::Masculino, Numero::Plural),
         {"de los ", "unos ", "los ", "mostrados ", "primeros ", "ultimos ", "nuevos "}},
        {"feminine plural", PalabrasRegistro::Para(QStringLiteral("notas"), Genero::Femenino, Numero::Plural),
         {"de las ", "unas ", "las ", "mostradas ", "primeras ", "ultimas ", "nuevas "}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const PalabrasRegistro& p = c.p;
        // The braces must name the fields in the same order as esperado, since the two lists are
        // compared position by position. The expected words end in a blank because sentences are
        // made by plain joining: "de la " followed by "caja " needs no separator.
        EXPECT_EQ(QStringList({p.ArticuloDel, p.ArticuloUn, p.ArticuloEl, p.Mostrado, p.Primer, p.Ultimo, p.Nuevo}),
                  c.esperado);
        // The noun carries its own trailing blank too, whatever the gender or number. Dropping it
        // would run the noun into the next word of every hint that continues after it, as in "caja
        // actual".
        EXPECT_TRUE(p.Sustantivo.endsWith(QLatin1Char(' ')));
    }
}

// The hints of the tills window, put together, with their trailing blanks.
TEST(TextosBotonFichero, HintsComposedFromTheNoun)
{
    const PalabrasRegistro caja = PalabrasRegistro::Para(QStringLiteral("caja"), Genero::Femenino);
    // The feminine noun shows which words follow the gender: "la caja mostrada", "la primera
    // caja". Where the sentence stops at the noun, as for "cancelar" and "siguiente", the noun's
    // blank stays at the end of the expected text.
    const std::pair<const char*, const char*> casos[] = {
        {"guardar", "Guarda los datos de la caja actual en disco."},
        {"cancelar", "Cancela el proceso de añadir o modificar una caja "},
        {"añadir", "Permite añadir una caja nuevo."},
        {"eliminar", "Elimina la caja mostrada actualmente."},
        {"primero", "Muestra los datos de la primera caja del fichero."},
        {"anterior", "Muestra los datos de la caja anterior."},
        {"siguiente", "Muestra los datos de la siguiente caja "},
        {"ultimo", "Muestra los datos de la ultima caja del fichero."},
        {"actualizar", "Actualizar."},
        {"buscar", "Buscar."},
        {"duplicar", "Guarda los datos de la caja actual con otro código."},
        {"ayuda", "Ayuda."},
        {"salir", "Cierra esta ventana y vuelve al menu principal."},
    };
    for (const auto& [clave, pista] : casos) {
        SCOPED_TRACE(clave);
        // Keys and hints hold letters such as ñ and ó, so they are read as UTF-8. Reading them as
        // Latin-1 would split "añadir" into a different, longer key.
        EXPECT_EQ(TextosBotonFichero(QString::fromUtf8(clave), caja).pista, QString::fromUtf8(pista));
    }
    const PalabrasRegistro cliente = PalabrasRegistro::Para(QStringLiteral("cliente"), Genero::Masculino);
    EXPECT_EQ(TextosBotonFichero(QStringLiteral("guardar"), cliente).pista,
              QStringLiteral("Guarda los datos del cliente actual en disco."));
    EXPECT_EQ(TextosBotonFichero(QStringLiteral("primero"), cliente).consejo,
              QStringLiteral("Primero (Ctrl+Mayus+flecha izq.)"));
    // A key that has no hint gives an empty text, not a half-composed sentence.
    EXPECT_TRUE(TextosBotonFichero(QStringLiteral("Plantilla"), cliente).pista.isEmpty());
}

TEST(TextosFichero, SentencesOfTheCommands)
{
    const PalabrasRegistro cliente = PalabrasRegistro::Para(QStringLiteral("cliente"), Genero::Masculino);
    const PalabrasRegistro caja = PalabrasRegistro::Para(QStringLiteral("caja"), Genero::Femenino);
    // The article is stored in lower case ("el "), yet this sentence opens with "El": the capital
    // is made when the sentence is composed.
    EXPECT_EQ(PreguntaGuardarCompuesta(cliente),
              QStringLiteral("El cliente actual ha sufrido modificaciones. ¿Desea guardar los cambios?"));
    EXPECT_EQ(PreguntaGuardarDatos(cliente), QStringLiteral("¿Guardar los datos del cliente actual?"));
    EXPECT_EQ(ImposibleEliminar(cliente), QStringLiteral("Imposible eliminar el cliente con este código."));
    EXPECT_EQ(YaExisteCodigo(cliente), QStringLiteral("Ya existe un cliente con ese código."));
    EXPECT_EQ(PedirCodigoNuevo(cliente), QStringLiteral("Introduzca el código del nuevo cliente "));
    // The two blanks before "con" are expected: one belongs to the noun and the other to the rest
    // of the sentence. The row message below keeps a single blank before the code.
    EXPECT_EQ(NoEncontrado(caja, QStringLiteral("7")), QStringLiteral("No se encontró la caja  con código 7"));
    EXPECT_EQ(FilaNoEncontrada(caja, QStringLiteral("05"), QStringLiteral("Mostrador")),
              QStringLiteral("No se encontró la caja 05 - Mostrador"));
    // Both genders are checked because the article and the closing adjective must agree with the
    // noun: "una caja nueva", "un cliente nuevo".
    EXPECT_EQ(SinCodigosLibres(caja), QStringLiteral("No quedan códigos libres para una caja nueva."));
    EXPECT_EQ(SinCodigosLibres(cliente), QStringLiteral("No quedan códigos libres para un cliente nuevo."));
    EXPECT_EQ(CodigoDemasiadoLargo(2, true), QStringLiteral("El código no puede tener más de 2 cifras."));
    // The noun's blank stays before the line break, and the code and name go on a line of their
    // own.
    EXPECT_EQ(ConfirmarEliminacion(cliente, QStringLiteral("12"), QStringLiteral("Ana Pérez")),
              QStringLiteral("Confirma la eliminación del cliente \n12 - Ana Pérez"));
    // The permission code is the window's code followed by the digit of the operation: "C4" and 4
    // for deleting give "C44".
    EXPECT_EQ(CodigoPermiso(QStringLiteral("C4"), Operacion::Eliminar), QStringLiteral("C44"));
}

TEST(EstadoFichero, OnlyTheFirstChangeOfAShownRecordCounts)
{
    // cambiar() returns true just for the change that turns Modificado on, so a caller can react
    // once. The second call finds it already on and returns false.
    EstadoFichero e;
    e.HayRegistros = true;
    EXPECT_TRUE(e.cambiar());
    EXPECT_FALSE(e.cambiar());
    EXPECT_TRUE(e.Modificado);
    // While a record is being added, a change is not counted and Modificado stays off. The save
    // question does not depend on it then, because EnAlta is enough to raise it.
    EstadoFichero alta;
    alta.EnAlta = true;
    EXPECT_FALSE(alta.cambiar());
    EXPECT_FALSE(alta.Modificado);
}

TEST(DecidirGuardar, TheAnswerToTheSaveQuestion)
{
    EstadoFichero quieto;
    EstadoFichero modificado;
    modificado.Modificado = true;
    EstadoFichero alta;
    alta.EnAlta = true;
    // The answer matters just when there is something to save. The first row passes Cancelar with
    // an untouched state and still expects Seguir, so a leftover answer cannot hold the user in
    // the window.
    const struct {
        const char* nombre;
        EstadoFichero estado;
        RespuestaGuardar respuesta;
        DecisionGuardar decision;
    } casos[] = {
        {"nothing changed asks nothing", quieto, RespuestaGuardar::Cancelar, DecisionGuardar::Seguir},
        {"modified, yes", modificado, RespuestaGuardar::Si, DecisionGuardar::GuardarYSeguir},
        {"modified, no", modificado, RespuestaGuardar::No, DecisionGuardar::Seguir},
        {"modified, cancel", modificado, RespuestaGuardar::Cancelar, DecisionGuardar::Quedarse},
        {"adding, yes", alta, RespuestaGuardar::Si, DecisionGuardar::GuardarYSeguir},
        {"adding, cancel", alta, RespuestaGuardar::Cancelar, DecisionGuardar::Quedarse},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(DecidirGuardar(c.estado, c.respuesta), c.decision);
    }
    EXPECT_FALSE(HayQuePreguntar(quieto));
    // A record being added raises the question even with Modificado off.
    EXPECT_TRUE(HayQuePreguntar(alta));
}

TEST(AccionDeTecla, TheSharedKeyMap)
{
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers ctrlMayus = Qt::ControlModifier | Qt::ShiftModifier;
    // The Ctrl commands need the exact modifiers: an added Shift turns Left from previous into
    // first but makes G no command, and an added Alt cancels Left. F1 and F12 are shown to work
    // with a modifier held. Ninguna leaves the key to the field, so plain letters and Shift+Left
    // still type and select.
    const struct {
        const char* nombre;
        int tecla;
        Qt::KeyboardModifiers mod;
        AccionTecla accion;
    } casos[] = {
        {"Ctrl+G saves", Qt::Key_G, ctrl, AccionTecla::Guardar},
        {"Ctrl+C cancels", Qt::Key_C, ctrl, AccionTecla::Cancelar},
        {"Ctrl+D adds", Qt::Key_D, ctrl, AccionTecla::Anadir},
        {"Ctrl+M deletes", Qt::Key_M, ctrl, AccionTecla::Eliminar},
        {"Ctrl+Left previous", Qt::Key_Left, ctrl, AccionTecla::Anterior},
        {"Ctrl+Shift+Left first", Qt::Key_Left, ctrlMayus, AccionTecla::Primero},
        {"Ctrl+Right next", Qt::Key_Right, ctrl, AccionTecla::Siguiente},
        {"Ctrl+Shift+Right last", Qt::Key_Right, ctrlMayus, AccionTecla::Ultimo},
        {"Ctrl+Z refreshes", Qt::Key_Z, ctrl, AccionTecla::Actualizar},
        {"Ctrl+B searches", Qt::Key_B, ctrl, AccionTecla::Buscar},
        {"Ctrl+S closes", Qt::Key_S, ctrl, AccionTecla::Salir},
        {"F1 helps with any modifier", Qt::Key_F1, Qt::ShiftModifier, AccionTecla::Ayuda},
        {"F12 with any modifier", Qt::Key_F12, ctrl, AccionTecla::Lista},
        {"Ctrl+Shift+G is no command", Qt::Key_G, ctrlMayus, AccionTecla::Ninguna},
        {"Ctrl+Alt+Left is no command", Qt::Key_Left, ctrl | Qt::AltModifier, AccionTecla::Ninguna},
        {"a plain letter reaches the field", Qt::Key_G, Qt::NoModifier, AccionTecla::Ninguna},
        {"Shift+Left reaches the field", Qt::Key_Left, Qt::ShiftModifier, AccionTecla::Ninguna},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(AccionDeTecla(c.tecla, c.mod), c.accion);
    }
}

TEST(CodigoNumerico, OnlyDigits)
{
    EXPECT_TRUE(CodigoNumerico(QStringLiteral("123456")));
    // A plain conversion to a number would accept "-1", so the check has to look at the
    // characters. The empty text is refused as well, although it holds no wrong character.
    for (const char* t : {"", "12a", "-1", "1,5", " 1"}) {
        SCOPED_TRACE(t);
        EXPECT_FALSE(CodigoNumerico(QString::fromUtf8(t)));
    }
}

} // namespace
