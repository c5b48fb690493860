/*
 * Checks the two ways the program reports what happened: the error box and the action log. The box
 * tests script the user's answer, call MostrarError and read back what was shown. The log tests
 * call EscribirLog with a fixed clock and then read the file from the data folder. Company, user
 * and clock are global state, so the log fixture clears them after each test.
 */
#include "apoyo/DialogosGuion.h"
#include "core/ModGlobales.h"
#include "core/Reloj.h"
#include "core/Rutas.h"
#include "core/modErrores.h"
#include "platform/Errores.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

using namespace brv;

class ErrorEstandar : public pruebas::ConDialogos {};

TEST_F(ErrorEstandar, BoxShowsNumberAndDescriptionEachEndedByAPoint)
{
    struct Caso { int numero; QString descripcion; QString texto; };
    // The closing point is added without looking at the description, so one that already ends in a
    // point shows two.
    const Caso casos[] = {
        {91, "Variable de objeto no establecida", "Se ha producido el error nº 91.\nVariable de objeto no establecida."},
        {3021, "No hay registro activo", "Se ha producido el error nº 3021.\nNo hay registro activo."},
        {5, "Termina en punto.", "Se ha producido el error nº 5.\nTermina en punto.."},
    };
    for (const Caso& c : casos) {
        dialogos().responder(Respuesta::Aceptar);
        MostrarError(c.numero, c.descripcion);
        // The script is not reset between rows, so the last question recorded is the box of this
        // row.
        const auto& p = dialogos().preguntas().back();
        EXPECT_EQ(p.texto, c.texto);
        EXPECT_EQ(p.titulo, TituloAplicacion());
        EXPECT_EQ(p.icono, Icono::Informacion);
        EXPECT_EQ(p.botones, Botones::Aceptar);
    }
}

TEST_F(ErrorEstandar, ExceptionsKeepTheirNumber)
{
    dialogos().responder(Respuesta::Aceptar);
    dialogos().responder(Respuesta::Aceptar);
    MostrarError(ErrorNumerado(3022, "Valor duplicado"));
    // An exception without a number of its own is shown as error 5.
    MostrarError(std::runtime_error("fallo"));
    EXPECT_EQ(dialogos().textos(),
              QStringList({"Se ha producido el error nº 3022.\nValor duplicado.",
                           "Se ha producido el error nº 5.\nfallo."}));
}

// What the box says of an exception: the program's own keep their number
// and text; a shortage of memory and the standard library's failures,
// whose texts are no sentence, say in Spanish that the operation could not
// be finished, and never show the library's text.
TEST_F(ErrorEstandar, TheLibrarysExceptionsBecomeASentence)
{
    const QString memoria = "Se ha producido el error nº 7.\nNo se ha podido terminar la operación porque no queda "
                            "memoria libre; cierre otras ventanas o programas y vuelva a intentarlo.";
    const QString interno = "Se ha producido el error nº 5.\nNo se ha podido terminar la operación por un fallo interno "
                            "del programa.";
    struct Caso {
        const char* que;
        std::function<void()> lanzar;
        QString texto;
    };
    // The library types overlap with the program's own. filesystem_error derives from
    // runtime_error, yet its text must stay hidden while a plain runtime_error shows its text, so
    // the more specific type has to be told apart first. bad_array_new_length derives from
    // bad_alloc and shares the memory message.
    const Caso casos[] = {
        {"numbered", [] { throw ErrorNumerado(3022, "Valor duplicado"); }, "Se ha producido el error nº 3022.\nValor duplicado."},
        {"the program's own", [] { throw std::runtime_error("zlib no ha podido comprimir el envío"); },
         "Se ha producido el error nº 5.\nzlib no ha podido comprimir el envío."},
        {"bad_alloc", [] { throw std::bad_alloc(); }, memoria},
        {"bad_array_new_length", [] { throw std::bad_array_new_length(); }, memoria},
        {"out_of_range", [] { throw std::out_of_range("vector::_M_range_check: __n (which is 5) >= this->size()"); }, interno},
        {"length_error", [] { throw std::length_error("basic_string::_M_create"); }, interno},
        {"filesystem_error",
         [] { throw std::filesystem::filesystem_error("cannot rename", std::make_error_code(std::errc::permission_denied)); },
         interno},
        {"bad_function_call", [] { throw std::bad_function_call(); }, interno},
        {"bad_optional_access", [] { (void)std::optional<int>().value(); }, interno},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // Clears the boxes of earlier rows, so the comparison below expects exactly one text.
        dialogos().reiniciar();
        dialogos().responder(Respuesta::Aceptar);
        // A real throw caught by reference keeps the dynamic type, which MostrarError needs to
        // choose the message.
        try {
            c.lanzar();
        } catch (const std::exception& e) {
            MostrarError(e);
        }
        EXPECT_EQ(dialogos().textos(), QStringList{c.texto});
    }
}

class RegistroAcciones : public ::testing::Test {
protected:
    void SetUp() override
    {
        // EscribirLog appends, so a file left from an earlier test would add lines to the count.
        QFile::remove(RutaEnDatos("LOG"));
        // Day, month, hour, minute and second all have one digit, which makes the zero padding
        // visible in "05-03-2024" and "09:07:03".
        FijarReloj(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3)));
    }
    void TearDown() override
    {
        FijarReloj({});
        FicheroEmpresa.clear();
        UsuarioActual.clear();
    }
    static QStringList lineas()
    {
        QFile f(RutaEnDatos("LOG"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        // Two finished lines split into three pieces, the last one empty. Removing that piece
        // leaves the real lines and proves the final line end.
        QStringList r = QString::fromUtf8(f.readAll()).split("\r\n");
        EXPECT_EQ(r.takeLast(), QString()); // every line ends with CR LF
        return r;
    }
};

TEST_F(RegistroAcciones, FirstCallCreatesTheFileAndNoCompanyLeavesItsFieldEmpty)
{
    EscribirLog("ABRIR CAJON", "TPV TACTIL EMPLEADO:Ana", "N. 240000001");
    const QStringList l = lineas();
    ASSERT_EQ(l.size(), 1);
    // Field 2 is the company, 3 the user, 4 and 5 the date and time, and 6 the three texts of the
    // call joined by blanks.
    const QStringList f = l[0].split(';');
    ASSERT_EQ(f.size(), 7);
    EXPECT_EQ(f[0], NombreEquipo());
    EXPECT_EQ(f[2], QString());
    EXPECT_EQ(f[4], QString("05-03-2024"));
    EXPECT_EQ(f[5], QString("09:07:03"));
    EXPECT_EQ(f[6], QString("ABRIR CAJON TPV TACTIL EMPLEADO:Ana N. 240000001"));
}

TEST_F(RegistroAcciones, LinesAppendWithCompanyUserAndUnsplitDetails)
{
    FicheroEmpresa = "01.MDB";
    UsuarioActual = "ADMIN";
    // The empty third text still brings its blank, hence the space at the end of the line. The ";"
    // in the detail is written as it is, so splitting this line would give eight fields; the test
    // compares line endings instead.
    EscribirLog("Terminar Ticket", "a;b", "");
    EscribirLog("ELIMINAR TICKET", "x", "y");
    const QStringList l = lineas();
    ASSERT_EQ(l.size(), 2);
    EXPECT_TRUE(l[0].endsWith(";01.MDB;ADMIN;05-03-2024;09:07:03;Terminar Ticket a;b "));
    EXPECT_TRUE(l[1].endsWith(";ELIMINAR TICKET x y"));
}

TEST_F(RegistroAcciones, UnwritableLogThrows)
{
    // mkpath cannot create a folder where a file of that name exists, so the file goes first.
    QFile::remove(RutaEnDatos("LOG"));
    QDir().mkpath(RutaEnDatos("LOG")); // a folder where the file should be
    EXPECT_THROW(EscribirLog("X", "", ""), ErrorNumerado);
    // SetUp removes a file, not a folder; left here, this one would make later log tests fail.
    QDir(RutaEnDatos("LOG")).removeRecursively();
}
