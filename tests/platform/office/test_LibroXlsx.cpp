// Reading .xlsx workbooks written by libxlsxwriter: the sheets in workbook
// order, each cell's typed value (texts keep their zeros, dates are dates),
// the used range of a sheet that does not start at A1, shared and inline
// strings alike, and files or sheets that are not there; and an older
// workbook turned into .xlsx by the converter, or why it could not be.

#include "apoyo/LibroPrueba.h"
#include "platform/Errores.h"
#include "platform/office/ConvertirPdf.h"
#include "platform/office/HojaXlsx.h"
#include "platform/office/LibroXlsx.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

using brv::xlsx::Celda;
using brv::xlsx::LibroXlsx;

namespace {

class LeerLibro : public ::testing::Test {
protected:
    QString ruta(const QString& nombre) const { return dir.filePath(nombre); }
    QTemporaryDir dir;
};

QString tipo(const Celda& c)
{
    static const char* const nombres[] = {"vacía", "texto", "número", "fecha", "lógico", "error"};
    return QString::fromUtf8(nombres[int(c.tipo)]);
}

TEST_F(LeerLibro, UnaCeldaConFormatoGuardaSuNumeroOSuFechaYElTextoSigueSiendoTexto)
{
    const QString libro = ruta("formatos.xlsx");
    QString error;
    ASSERT_TRUE(brv::EscribirHojaXlsx(
        libro,
        {{QVariant::fromValue(brv::CeldaConFormato(1234.5, "#,##0.00")),
          QVariant::fromValue(brv::CeldaConFormato(QDate(2023, 12, 31), "mm/dd/yyyy")),
          QVariant::fromValue(brv::CeldaConFormato(QDate(2024, 1, 2), "dd/mm/yyyy")), QStringLiteral("1-2-3"), QVariant(),
          7.0}},
        &error))
        << error.toStdString();
    const auto filas = LibroXlsx::Abrir(libro).leerHoja(LibroXlsx::Abrir(libro).hojas().value(0));
    ASSERT_EQ(filas.size(), 1u);
    ASSERT_EQ(filas[0].size(), 6u);
    EXPECT_EQ(tipo(filas[0][0]), "número");
    EXPECT_EQ(filas[0][0].valor.toDouble(), 1234.5);
    EXPECT_EQ(tipo(filas[0][1]), "fecha");
    EXPECT_EQ(filas[0][1].valor.toDateTime().date(), QDate(2023, 12, 31));
    EXPECT_EQ(filas[0][2].valor.toDateTime().date(), QDate(2024, 1, 2));
    EXPECT_EQ(tipo(filas[0][3]), "texto");
    EXPECT_EQ(filas[0][3].valor, QStringLiteral("1-2-3"));
    EXPECT_EQ(tipo(filas[0][4]), "vacía");
    EXPECT_EQ(tipo(filas[0][5]), "número");
}

TEST_F(LeerLibro, CadaCeldaTraeSuValorConSuTipo)
{
    for (const bool constante : {false, true}) {
        const QString libro = ruta(constante ? "constante.xlsx" : "libro.xlsx");
        ASSERT_TRUE(pruebas::EscribirLibroPrueba(
            libro, {{"Artículos",
                     {{"Referencia", "Descripción", "PVP 1", "Fecha Alta", "Compuesto"},
                      {"007", QStringLiteral("Champú «Suave» & más"), 12.5, QDate(2024, 3, 15), true},
                      {"A-2", QVariant(), 3, QDateTime(QDate(1999, 12, 31), QTime(18, 30)), false}}},
                    {"Vacía", {}}},
            constante));
        const LibroXlsx l = LibroXlsx::Abrir(libro);
        EXPECT_EQ(l.hojas(), (QStringList{QStringLiteral("Artículos"), QStringLiteral("Vacía")})) << constante;
        const brv::xlsx::FilasHoja f = l.leerHoja(QStringLiteral("Artículos"));
        ASSERT_EQ(f.size(), 3u) << constante;
        ASSERT_EQ(f[0].size(), 5u);
        struct Caso {
            int fila, columna;
            const char* tipo;
            QVariant valor;
        };
        const Caso casos[] = {
            {0, 2, "texto", QStringLiteral("PVP 1")},
            {1, 0, "texto", QStringLiteral("007")},
            {1, 1, "texto", QStringLiteral("Champú «Suave» & más")},
            {1, 2, "número", 12.5},
            {1, 3, "fecha", QDateTime(QDate(2024, 3, 15), QTime(0, 0))},
            {1, 4, "lógico", true},
            {2, 1, "vacía", QVariant()},
            {2, 2, "número", 3.0},
            {2, 3, "fecha", QDateTime(QDate(1999, 12, 31), QTime(18, 30))},
            {2, 4, "lógico", false},
        };
        for (const Caso& c : casos) {
            const Celda& celda = f[size_t(c.fila)][size_t(c.columna)];
            EXPECT_EQ(tipo(celda), QString::fromUtf8(c.tipo)) << c.fila << "," << c.columna << " " << constante;
            EXPECT_EQ(celda.valor, c.valor) << c.fila << "," << c.columna << " " << constante;
        }
        EXPECT_TRUE(l.leerHoja(QStringLiteral("Vacía")).empty());
    }
}

TEST_F(LeerLibro, UnaHojaQueNoEmpiezaEnA1DaSuRangoUsado)
{
    pruebas::HojaPrueba h{"Hoja1", {{"Codigo", QVariant(), "Nombre"}, {1, QVariant(), "Ana"}, {}, {2}}, 2, 1};
    ASSERT_TRUE(pruebas::EscribirLibroPrueba(ruta("rango.xlsx"), {h}));
    int primera = -1;
    const brv::xlsx::FilasHoja f = LibroXlsx::Abrir(ruta("rango.xlsx")).leerHoja("Hoja1", &primera);
    EXPECT_EQ(primera, 2);
    ASSERT_EQ(f.size(), 4u);
    for (const auto& fila : f)
        EXPECT_EQ(fila.size(), 3u);
    EXPECT_EQ(f[0][0].valor, QStringLiteral("Codigo"));
    EXPECT_EQ(f[0][2].valor, QStringLiteral("Nombre"));
    EXPECT_EQ(f[1][2].valor, QStringLiteral("Ana"));
    EXPECT_EQ(f[2][0].tipo, Celda::Tipo::Vacia) << "an empty row inside the range stays";
    EXPECT_EQ(f[3][0].valor, 2.0);
}

TEST_F(LeerLibro, LoQueNoEsUnLibroOUnaHojaQueFaltaSeDiceConSuNombre)
{
    ASSERT_TRUE(pruebas::EscribirLibroPrueba(ruta("bueno.xlsx"), {{"Hoja1", {{"a"}}}}));
    QFile texto(ruta("nota.xlsx"));
    ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
    texto.write("Referencia;Descripcion\n1;Champú\n");
    texto.close();
    struct Caso {
        QString fichero, hoja;
        const char* dice;
    };
    const Caso casos[] = {
        {ruta("nota.xlsx"), {}, "El fichero nota.xlsx no es un libro de Excel (.xlsx)"},
        {ruta("no-existe.xlsx"), {}, "No existe el libro"},
        {ruta("bueno.xlsx"), "Clientes", "El libro bueno.xlsx no tiene la hoja «Clientes»"},
    };
    for (const Caso& c : casos) {
        try {
            const LibroXlsx l = LibroXlsx::Abrir(c.fichero);
            l.leerHoja(c.hoja);
            ADD_FAILURE() << c.dice;
        } catch (const brv::ErrorNumerado& e) {
            EXPECT_EQ(e.numero(), brv::xlsx::kErrorLibro);
            EXPECT_TRUE(e.descripcion().contains(QString::fromUtf8(c.dice))) << e.descripcion().toStdString();
        }
    }
}

TEST_F(LeerLibro, UnLibroXlsSeConvierteConElConvertidorOSeDiceQueFalta)
{
    // A program in LibreOffice's place that hands back a workbook already made.
    ASSERT_TRUE(pruebas::EscribirLibroPrueba(ruta("hecho.xlsx"), {{"Hoja1", {{"Referencia"}, {"007"}}}}));
    QFile antiguo(ruta("tarifa.xls"));
    ASSERT_TRUE(antiguo.open(QIODevice::WriteOnly));
    antiguo.write("\xD0\xCF\x11\xE0 un libro antiguo");
    antiguo.close();
    const QString programa = ruta("convertidor.sh");
    QFile p(programa);
    ASSERT_TRUE(p.open(QIODevice::WriteOnly));
    p.write(QStringLiteral("#!/bin/sh\nout=\"\"; prev=\"\"\nfor a in \"$@\"; do [ \"$prev\" = \"--outdir\" ] && out=\"$a\"; "
                           "[ \"$prev\" = \"--convert-to\" ] && formato=\"$a\"; prev=\"$a\"; src=\"$a\"; done\n"
                           "base=$(basename \"$src\"); base=\"${base%.*}\"\ncp '%1' \"$out/$base.$formato\"\n")
                .arg(ruta("hecho.xlsx"))
                .toUtf8());
    p.close();
    QFile::setPermissions(programa, QFile::permissions(programa) | QFileDevice::ExeOwner);
    brv::FijarProgramaConversionPdf(programa);
    QString motivo;
    EXPECT_TRUE(brv::convertirHojaXlsx(ruta("tarifa.xls"), ruta("tarifa.xlsx"), &motivo)) << motivo.toStdString();
    EXPECT_EQ(LibroXlsx::Abrir(ruta("tarifa.xlsx")).leerHoja("Hoja1")[1][0].valor, QStringLiteral("007"));
    EXPECT_FALSE(brv::convertirHojaXlsx(ruta("no-existe.xls"), ruta("otra.xlsx"), &motivo));
    EXPECT_TRUE(motivo.contains("No existe el libro")) << motivo.toStdString();
    brv::FijarProgramaConversionPdf(QString());
    if (brv::ProgramaConversionPdf().isEmpty()) {
        EXPECT_FALSE(brv::convertirHojaXlsx(ruta("tarifa.xls"), ruta("tarifa2.xlsx"), &motivo));
        EXPECT_TRUE(motivo.contains("LibreOffice no está instalado")) << motivo.toStdString();
        EXPECT_TRUE(motivo.contains("guarde el libro como .xlsx")) << motivo.toStdString();
    }
}

} // namespace
