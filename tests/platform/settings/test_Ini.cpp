// INI files against files written by hand, as the Windows private-profile
// routines read and write them.

#include "apoyo/Entorno.h"
#include "platform/Errores.h"
#include "platform/settings/Ini.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace brv;

namespace {

// Opened without the Text flag, so the "\r\n" in the tests reaches the disk unchanged, and
// anything already at the path is cut away. The file is flushed and closed when f goes, before the
// code under test opens it. ASSERT_TRUE returns from this helper alone: the calling test carries
// on after a failed open.
void escribir(const QString& ruta, const QByteArray& contenido)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenido);
}

// Gives the raw bytes, so the tests can compare line ends and blank lines exactly. A file that
// cannot be opened gives an empty array, the same as an empty file, which still fails a comparison
// with non-empty expected text.
QByteArray leer(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(Ini, LeeComoLasRutinasDeWindows)
{
    pruebas::CarpetaTemporal carpeta;
    const QString ini = carpeta.ruta("lista.ini");
    // Each oddity here is matched by a row of the table below. Tabla comes twice in [General], and
    // the section itself comes back as [general] with a key, Otra, that the first one lacks: a
    // reader that merged equal sections would find it.
    escribir(ini, "; definicion de lista\r\n"
                  "[General]\r\n"
                  "Titulo = Clientes de Bilbao  \r\n"
                  "Tabla=Clientes\r\n"
                  "Vacia=\r\n"
                  "Comillas=\"  con blancos  \"\r\n"
                  "Simples='x'\r\n"
                  ";Oculta=no\r\n"
                  "Tabla=Segunda\r\n"
                  "[ Campos ]\r\n"
                  "Campo1=Nombre\r\n"
                  "[general]\r\n"
                  "Otra=no se lee\r\n");
    // The defecto column is passed to LeerIni as the fallback. Rows that expect a stored value
    // leave it empty, so falling back by mistake cannot pass for a successful read.
    struct Caso { const char* seccion; const char* clave; const char* defecto; const char* esperado; };
    const Caso casos[] = {
        {"General", "Titulo", "", "Clientes de Bilbao"},
        {"GENERAL", "titulo", "", "Clientes de Bilbao"},   // sections and keys in any case
        {"General", "Tabla", "", "Clientes"},              // the first of two equal keys
        {"General", "Vacia", "def", "def"},                // empty value gives the default
        {"General", "Comillas", "", "  con blancos  "},    // a quoted value loses its quotes only
        {"General", "Simples", "", "x"},
        {"General", "Oculta", "d", "d"},                   // comment lines hold no keys
        {"campos", "Campo1", "", "Nombre"},                // blanks inside the brackets ignored
        {"General", "Otra", "d", "d"},                     // the first of two equal sections
        {"General", "NoExiste", "d", "d"},
        {"NoExiste", "Titulo", "", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(LeerIni(ini, c.seccion, c.clave, c.defecto), QString::fromUtf8(c.esperado))
            << c.seccion << "\\" << c.clave;
    // A file that does not exist is no error for the reader: it gives the default, as a missing
    // key does.
    EXPECT_EQ(LeerIni(carpeta.ruta("falta.ini"), "General", "Titulo", "d"), "d");
}

TEST(Ini, UnValorLargoSeCortaA254Caracteres)
{
    pruebas::CarpetaTemporal carpeta;
    const QString ini = carpeta.ruta("largo.ini");
    // The value is 300 characters long and the read gives the first 254 without an error. The
    // limit counts the value alone, not the "K=" before it.
    escribir(ini, "[S]\r\nK=" + QByteArray(300, 'a') + "\r\n");
    EXPECT_EQ(LeerIni(ini, "S", "K"), QString(254, 'a'));
}

TEST(Ini, LeeFicherosEnElJuegoAnsi)
{
    pruebas::CarpetaTemporal carpeta;
    const QString ini = carpeta.ruta("ansi.ini");
    // In Windows-1252 these bytes are ó, ñ and €, and they do not form valid UTF-8. The literal is
    // split after \xf1 because a hex escape takes in every hex digit that follows, and the "a" of
    // "ana" is one.
    escribir(ini, "[Opci\xf3n]\r\nA\xf1o=Ma\xf1" "ana \x80\r\n");
    // The key is stored as "Año" and asked for as "AÑO", so ignoring case has to work for Ñ too,
    // not just for ASCII letters.
    EXPECT_EQ(LeerIni(ini, QString::fromUtf8("Opción"), QString::fromUtf8("AÑO")), QString::fromUtf8("Mañana €"));
}

TEST(Ini, EscribeSinTocarLoDemas)
{
    pruebas::CarpetaTemporal carpeta;
    const QString ini = carpeta.ruta("lista.ini");
    escribir(ini, "; cabecera\r\n[General]\r\nTitulo=Viejo\r\nTabla=Clientes\r\n\r\n[Campos]\r\nCampo1=Nombre\r\n");

    // The three writes cover the three places a key can go: over an existing value, into an
    // existing section that lacks it, and into a section that does not exist yet.
    EscribirIni(ini, "general", "TITULO", "Nuevo");
    EscribirIni(ini, "GENERAL", "Orden", "Nombre");
    EscribirIni(ini, "Filtros", "Filtro1", "Poblacion = 'Bilbao'");

    // Titulo keeps the spelling it had in the file although it was written as TITULO. Orden goes
    // after the last key of its section and before the blank line, which still separates it from
    // [Campos]. The new section goes at the end.
    EXPECT_EQ(leer(ini), QByteArray("; cabecera\r\n[General]\r\nTitulo=Nuevo\r\nTabla=Clientes\r\nOrden=Nombre\r\n\r\n"
                                    "[Campos]\r\nCampo1=Nombre\r\n[Filtros]\r\nFiltro1=Poblacion = 'Bilbao'\r\n"));
    // The value holds an "=" of its own, so the line has to be split at the first one: the key is
    // Filtro1 and the rest is value.
    EXPECT_EQ(LeerIni(ini, "filtros", "filtro1"), "Poblacion = 'Bilbao'");
}

TEST(Ini, LasClavesDeUnaSeccionEnSuOrdenUnaVezCada)
{
    pruebas::CarpetaTemporal carpeta;
    const QString ini = carpeta.ruta("lista.ini");
    // Only two of these lines count as keys of Campos. The commented one and the one without "="
    // are none, "referencia" repeats the first key in another case, and Segunda belongs to a
    // second section of the same name, which is not looked at.
    escribir(ini, "[Campos]\r\nReferencia=SI\r\n; Oculto=SI\r\nStock Vendido = SI\r\nreferencia=NO\r\nsin igual\r\n"
                  "[Otra]\r\nX=1\r\n[campos]\r\nSegunda=SI\r\n");
    EXPECT_EQ(ClavesIni(ini, "CAMPOS"), QStringList({"Referencia", "Stock Vendido"}));
    // A missing section and a missing file both give an empty list, so a caller cannot tell them
    // apart by the result.
    EXPECT_TRUE(ClavesIni(ini, "Opciones").isEmpty());
    EXPECT_TRUE(ClavesIni(carpeta.ruta("no existe.ini"), "Campos").isEmpty());
}

TEST(Ini, EscritoEnteroNoQuedaNadaDelAnteriorYSeComprueba)
{
    pruebas::CarpetaTemporal carpeta;
    const QString ini = carpeta.ruta("lista.ini");
    escribir(ini, "; antes\r\n[Fichero]\r\nTabla=Clientes\r\nVieja=1\r\n[Opciones]\r\nDual=SI\r\n");
    // The list given is the whole new content: the comment, Vieja and Dual are not carried over. A
    // section without keys, such as Campos, gets no header, while a key with an empty value is
    // still written, as "Tabla2=".
    EscribirIniCompleto(ini, {{"Fichero", {{"Tabla", "Articulos"}, {"Tabla2", ""}}},
                              {"Campos", {}},
                              {"Opciones", {{"Orden", "Referencia"}}}});
    EXPECT_EQ(leer(ini), QByteArray("[Fichero]\r\nTabla=Articulos\r\nTabla2=\r\n[Opciones]\r\nOrden=Referencia\r\n"));
    // A name the reader could not find again writes nothing at all.
    EXPECT_THROW(EscribirIniCompleto(ini, {{"Fichero", {{"Tabla", "Otra"}}}, {"Campos", {{"A=B", "SI"}}}}),
                 ErrorNumerado);
    EXPECT_THROW(EscribirIniCompleto(ini, {{"Fichero", {{"Tabla", "Otra\r\n[Campos]"}}}}), ErrorNumerado);
    // In the first refused call the Fichero section was valid and came before the bad key. Tabla
    // still reads Articulos, so all names and values have to be checked before the file is
    // touched.
    EXPECT_EQ(LeerIni(ini, "Fichero", "Tabla"), "Articulos");
}

TEST(Ini, CreaElFicheroQueFalta)
{
    pruebas::CarpetaTemporal carpeta;
    const QString ini = carpeta.ruta("nuevo.ini");
    // Neither the file nor the section exists yet, and one call makes both. The accented letters
    // have to come back the same from a file that EscribirIni started itself.
    EscribirIni(ini, QString::fromUtf8("Sección"), "Clave", QString::fromUtf8("Año"));
    EXPECT_EQ(LeerIni(ini, QString::fromUtf8("sección"), "clave"), QString::fromUtf8("Año"));
    // Only the file is created, not the folders above it: a path through a missing folder is an
    // error.
    EXPECT_THROW(EscribirIni(carpeta.ruta("no/existe/x.ini"), "S", "K", "V"), ErrorNumerado);
}

// Files that must not be rewritten: one that cannot be read (its place taken
// by a folder) and one that is not text. Each is refused and left as it was.
TEST(Ini, UnFicheroIlegibleONoDeTextoSeRechazaYQuedaIntacto)
{
    pruebas::CarpetaTemporal carpeta;
    const QString carpetaIni = carpeta.ruta("carpeta.ini");
    ASSERT_TRUE(QDir().mkpath(carpetaIni));
    // Unlike a missing file, which gives the default, a path that exists but cannot be read as a
    // file throws. Otherwise a caller would take the default for a real setting.
    EXPECT_THROW(LeerIni(carpetaIni, "S", "K"), ErrorNumerado);
    EXPECT_THROW(EscribirIni(carpetaIni, "S", "K", "V"), ErrorNumerado);
    EXPECT_TRUE(QFileInfo(carpetaIni).isDir());

    const QString binario = carpeta.ruta("foto.ini");
    const QByteArray bytes("\x89PNG\r\n\x1a\n\0\0\0\rIHDR[S]\nK=V\n", 27);
    escribir(binario, bytes);
    // The bytes include a readable [S] section with K=V, so the refusal has to come from the rest
    // of the content and not from a key that was not found.
    EXPECT_THROW(LeerIni(binario, "S", "K"), ErrorNumerado);
    EXPECT_THROW(EscribirIni(binario, "S", "K", "V"), ErrorNumerado);
    EXPECT_EQ(leer(binario), bytes);
}

// A line break inside a section, key or value would start a section or key
// of its own: refused, and the file is left as it was.
TEST(Ini, UnSaltoDeLineaNoPuedeCrearSeccionesNiClaves)
{
    pruebas::CarpetaTemporal carpeta;
    const QString ini = carpeta.ruta("lista.ini");
    escribir(ini, "[General]\r\nTitulo=Viejo\r\n");
    struct Caso { const char* nombre; QString seccion; QString clave; QString valor; };
    // A lone CR counts as a line break just as LF does. The last row closes the bracket itself and
    // would open a second section, Admin, if it were written as given.
    const Caso casos[] = {
        {"valor con LF", "General", "Titulo", "Nuevo\n[Admin]\nClave=1"},
        {"valor con CR", "General", "Titulo", "Nuevo\rClave=1"},
        {"valor con CR LF", "General", "Titulo", "Nuevo\r\nClave=1"},
        {"clave con LF", "General", "Titulo\nClave", "1"},
        {"sección con LF", "General]\n[Admin", "Clave", "1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_THROW(EscribirIni(ini, c.seccion, c.clave, c.valor), ErrorNumerado);
        // Compared inside the loop because the cases share one file: damage done by one of them is
        // reported under its own name and not under a later one.
        EXPECT_EQ(leer(ini), QByteArray("[General]\r\nTitulo=Viejo\r\n"));
    }
    EXPECT_EQ(LeerIni(ini, "Admin", "Clave"), QString());
}

// A section or key that the reader would cut short, or take for a comment
// or a section, is refused with a message that names it, and the file is
// left as it was; the same characters elsewhere in a name read back.
TEST(Ini, NombresQueNoSePuedenReleerSeRechazan)
{
    pruebas::CarpetaTemporal carpeta;
    const QString ini = carpeta.ruta("lista.ini");
    const QByteArray original = "[General]\r\nTitulo=Viejo\r\n";
    escribir(ini, original);
    struct Caso { const char* seccion; const char* clave; const char* mensaje; };
    // In "  [Admin" the bracket is not the first character, but blanks before a key are not part
    // of it, so the check has to look past them. "Lista" and "Uno\rDos" are not in the file: the
    // names are checked for new sections too.
    const Caso rechazados[] = {
        {"General", "Precio=IVA", "la clave de un archivo INI no puede contener \"=\""},
        {"General", ";Titulo", "la clave de un archivo INI no puede empezar por \";\" ni por \"[\""},
        {"General", "  [Admin", "la clave de un archivo INI no puede empezar por \";\" ni por \"[\""},
        {"General]x", "Titulo", "la sección de un archivo INI no puede contener \"]\""},
        {"Lista", "Uno\nDos", "la clave de un archivo INI no puede tener saltos de línea"},
        {"Uno\rDos", "Titulo", "la sección de un archivo INI no puede tener saltos de línea"},
    };
    for (const Caso& c : rechazados) {
        SCOPED_TRACE(std::string(c.seccion) + " / " + c.clave);
        // Caught by hand and not with EXPECT_THROW because the number and the full text are
        // checked as well. ADD_FAILURE reports a call that returned normally.
        try {
            EscribirIni(ini, QString::fromUtf8(c.seccion), QString::fromUtf8(c.clave), "1");
            ADD_FAILURE() << "written";
        } catch (const ErrorNumerado& e) {
            EXPECT_EQ(e.numero(), 5);
            EXPECT_EQ(e.descripcion(), "Llamada a procedimiento o argumento no válidos: " + QString::fromUtf8(c.mensaje));
        }
        EXPECT_EQ(leer(ini), original);
    }
    // The same characters where they do no harm: ";" and "[" after the start of a key, "]" in a
    // key, and "=", ";" or a leading "[" in a section name. The mensaje column is not used here.
    const Caso aceptados[] = {
        {"General", "Precio;IVA", ""}, {"General", "a]b", ""}, {"General", "Clave[1", ""},
        {"Lista=1", "Titulo", ""},     {"Uno;Dos", "Titulo", ""}, {"[Corchete", "Titulo", ""},
    };
    int n = 0;
    for (const Caso& c : aceptados) {
        SCOPED_TRACE(std::string(c.seccion) + " / " + c.clave);
        // Each case writes a different value, "1" to "6", so reading back another case's key, or
        // the empty default, cannot pass.
        const QString valor = QString::number(++n);
        EscribirIni(ini, QString::fromUtf8(c.seccion), QString::fromUtf8(c.clave), valor);
        EXPECT_EQ(LeerIni(ini, QString::fromUtf8(c.seccion), QString::fromUtf8(c.clave)), valor);
    }
    EXPECT_EQ(LeerIni(ini, "General", "Titulo"), "Viejo");
}

// Two processes writing keys into one file at once: every key of both is there.
constexpr int kClavesPorProceso = 150;
// Set by the parent test and read by the child process, so both sides have to use these same two
// names.
const char* const kVariableIni = "BRV_PRUEBA_INI_FICHERO";
const char* const kVariableProceso = "BRV_PRUEBA_INI_PROCESO";

// The child's half of the test below. The DISABLED_ prefix keeps it out of ordinary runs, and
// without the environment variable it skips itself, so running all disabled tests by hand does no
// harm.
TEST(IniProcesos, DISABLED_EscribeClavesParaOtroProceso)
{
    const QString ini = qEnvironmentVariable(kVariableIni);
    if (ini.isEmpty())
        GTEST_SKIP();
    const QString proceso = qEnvironmentVariable(kVariableProceso);
    // The process number is part of the key, giving P1_0 to P1_149 and P2_0 to P2_149. The two
    // sets never overlap, so a missing key means that one process wrote over the other's work.
    for (int i = 0; i < kClavesPorProceso; ++i)
        EscribirIni(ini, "Campos", QString("P%1_%2").arg(proceso).arg(i), QString::number(i));
}

TEST(Ini, DosProcesosEscribiendoALaVezNoPierdenClaves)
{
    pruebas::CarpetaTemporal carpeta;
    const QString ini = carpeta.ruta("compartido.ini");
    escribir(ini, "[General]\r\nTitulo=Compartido\r\n");
    std::vector<std::unique_ptr<QProcess>> procesos;
    for (int p = 1; p <= 2; ++p) {
        auto hijo = std::make_unique<QProcess>();
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QString::fromLatin1(kVariableIni), ini);
        entorno.insert(QString::fromLatin1(kVariableProceso), QString::number(p));
        hijo->setProcessEnvironment(entorno);
        hijo->setProcessChannelMode(QProcess::MergedChannels);
        // The child is this same test program, narrowed by the filter to the one disabled test.
        // Both children are started before either is waited for; waiting inside this loop would
        // run them one after the other and test nothing.
        hijo->start(QCoreApplication::applicationFilePath(),
                    {"--gtest_also_run_disabled_tests", "--gtest_filter=IniProcesos.DISABLED_EscribeClavesParaOtroProceso"});
        procesos.push_back(std::move(hijo));
    }
    for (auto& hijo : procesos) {
        ASSERT_TRUE(hijo->waitForFinished(120000));
        // The two output channels are merged, so a failing child's whole report appears in this
        // message.
        EXPECT_EQ(hijo->exitCode(), 0) << hijo->readAll().toStdString();
    }
    EXPECT_EQ(LeerIni(ini, "General", "Titulo"), QString("Compartido"));
    int faltan = 0;
    // Adds one for each key that is missing or wrong, out of 300, and reports one total. This also
    // catches a child that skipped its test, since that exits with 0 too. A missing key reads as
    // empty, which never equals a number.
    for (int p = 1; p <= 2; ++p)
        for (int i = 0; i < kClavesPorProceso; ++i)
            faltan += LeerIni(ini, "Campos", QString("P%1_%2").arg(p).arg(i)) != QString::number(i);
    EXPECT_EQ(faltan, 0);
}
