// A grid saved as a spreadsheet, read back from the file (figures as
// numbers, codes as text); record pictures
// scaled and saved as bitmaps.

#include "apoyo/DialogosGuion.h"
#include "apoyo/LeerZip.h"
#include "apoyo/Entorno.h"
#include "core/AjustesFormato.h"
#include "core/ImagenEscalada.h"
#include "core/RejillaExcel.h"
#include "core/Rutas.h"
#include "platform/Errores.h"
#include "platform/office/HojaXlsx.h"
#include "platform/office/LibroXlsx.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <gtest/gtest.h>

using namespace brv;

namespace {

class RejillaExcel : public pruebas::ConDialogos {
protected:
    pruebas::CarpetaTemporal carpeta;
};

} // namespace

TEST_F(RejillaExcel, ValorDeCadaCelda)
{
    // A number cell has its format; a text or a date has none.
    struct Caso { const char* texto; QVariant valor; const char* formato = nullptr; };
    const Caso casos[] = {
        {"25-12-2023", QDate(2023, 12, 25)},
        {"05-01-24", QDate(2024, 1, 5)},
        {"2023-12-25", QDate(2023, 12, 25)},
        {"25/12/2023", QString("25/12/2023")},  // a date without "-" stays text
        {"31-02-2024", QString("31-02-2024")},  // not a date
        {"1-2-3-4", QString("1-2-3-4")},
        {"Tinte", QString("Tinte")},
        {"", QString("")},
        // Figures as the formatter shows them, with "," for decimals and "." for thousands.
        {"12,50", 12.5, "#,##0.00"},
        {"1.234,56", 1234.56, "#,##0.00"},
        {"-1.234.567,8", -1234567.8, "#,##0.0"},
        {"0,75", 0.75, "#,##0.00"},
        {"1.235", 1235.0, "#,##0"},
        {"1234", 1234.0, "0"},       // a whole number shown without grouping keeps its look
        {"42", 42.0, "#,##0"},
        {"1234,5678", 1234.5678, "0.0000"},
        {"12,5 %", 0.125, "#,##0.0\\ %"},  // 12,5 per cent is 0.125
        {"21%", 0.21, "#,##0%"},
        {"12,50 €", 12.5, "#,##0.00\" €\""},
        {"1.235 Pts", 1235.0, "#,##0\" Pts\""},
        {"1.234,50 (205.402)", 1234.5, "#,##0.00"}, // the amount, not its other-currency figure
        // Codes and references stay text.
        {"00123", QString("00123")},
        {"007,5", QString("007,5")},
        {"8412345678901", QString("8412345678901")}, // a bar code
        {"12.34", QString("12.34")},                 // thousands out of place
        {"1,234.56", QString("1,234.56")},
        {"1.234.567.890.123,456", QString("1.234.567.890.123,456")}, // more than 15 digits
        {"12 (rojo)", QString("12 (rojo)")},
        {"A-12", QString("A-12")},
    };
    for (const Caso& c : casos) {
        const QVariant v = ValorCeldaExcel(c.texto);
        if (!c.formato) {
            EXPECT_EQ(v, c.valor) << c.texto;
            continue;
        }
        ASSERT_TRUE(v.canConvert<CeldaConFormato>()) << c.texto << " is no number";
        const CeldaConFormato n = v.value<CeldaConFormato>();
        EXPECT_DOUBLE_EQ(n.numero, c.valor.toDouble()) << c.texto;
        EXPECT_STREQ(n.formato, c.formato) << c.texto;
    }
}

// With the user's own separators (Opciones\NoConfiguracionRegional "Si" on
// an English system) the same figures read by those separators.
TEST_F(RejillaExcel, LasCifrasSeLeenConLosSeparadoresEnUso)
{
    AjustesFormatoEmpresa& a = AjustesFormato();
    const AjustesFormatoEmpresa antes = a;
    a.separadorDecimal = QLatin1Char('.');
    a.separadorMiles = QLatin1Char(',');
    const QVariant miles = ValorCeldaExcel("1,234.56");
    const QVariant espanol = ValorCeldaExcel("1.234,56");
    a = antes;
    ASSERT_TRUE(miles.canConvert<CeldaConFormato>());
    EXPECT_DOUBLE_EQ(miles.value<CeldaConFormato>().numero, 1234.56);
    EXPECT_EQ(espanol, QString("1.234,56"));
}

// The sheet read back as the spreadsheet reads it: the header row is row 1,
// dates are dates, figures are numbers a sum can add, codes keep their zeros.
TEST_F(RejillaExcel, LaHojaLeidaTieneNumerosDondeHayCifrasYTextoDondeHayCodigos)
{
    const QString ruta = carpeta.ruta("Historico.xlsx");
    ASSERT_TRUE(ExportarRejillaExcel(ruta, {{"Fecha", "Articulo", "Codigo", "Importe", "Dto."},
                                            {"25-12-2023", "Tinte <rojo> & co", "00123", "1.234,50", "12,5 %"},
                                            {"26-12-2023", "Champú", "8412345678901", "-0,75 €", "5 %"}}));
    const xlsx::CeldasHoja h = xlsx::LibroXlsx::Abrir(ruta).leerHoja(xlsx::LibroXlsx::Abrir(ruta).hojas().value(0));
    ASSERT_EQ(h.filas(), 3);
    ASSERT_EQ(h.columnas(), 5);
    EXPECT_EQ(h.primeraFila(), 0) << "the header is row 1";
    EXPECT_EQ(h.primeraColumna(), 0);
    using Tipo = xlsx::Celda::Tipo;
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(h.celda(0, c).tipo, Tipo::Texto) << c;
    EXPECT_EQ(h.celda(1, 0).tipo, Tipo::Fecha);
    EXPECT_EQ(h.celda(1, 0).valor.toDateTime().date(), QDate(2023, 12, 25));
    EXPECT_EQ(h.celda(1, 1).valor, QString("Tinte <rojo> & co"));
    for (int f : {1, 2})
        EXPECT_EQ(h.celda(f, 2).tipo, Tipo::Texto) << f;
    EXPECT_EQ(h.celda(1, 2).valor, QString("00123"));
    EXPECT_EQ(h.celda(2, 2).valor, QString("8412345678901"));
    for (int f : {1, 2})
        for (int c : {3, 4})
            EXPECT_EQ(h.celda(f, c).tipo, Tipo::Numero) << f << "," << c;
    // 1.234,50 + -0,75 € = 1233.75; 12,5 % + 5 % = 0.125 + 0.05 = 0.175.
    EXPECT_DOUBLE_EQ(h.celda(1, 3).valor.toDouble() + h.celda(2, 3).valor.toDouble(), 1233.75);
    EXPECT_DOUBLE_EQ(h.celda(1, 4).valor.toDouble() + h.celda(2, 4).valor.toDouble(), 0.175);
    EXPECT_TRUE(dialogos().preguntas().empty());
}

TEST_F(RejillaExcel, SinRutaSoloAvisa)
{
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(ExportarRejillaExcel("", {{"a"}}));
    EXPECT_EQ(dialogos().textos(), QStringList{" Falta la ruta del archivo de Excel."});
}

TEST_F(RejillaExcel, UnFalloDeEscrituraDevuelveFalso)
{
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(ExportarRejillaExcel(carpeta.ruta("no/existe/x.xlsx"), {{"a"}}));
    ASSERT_EQ(dialogos().textos().size(), 1);
    EXPECT_FALSE(QFile::exists(carpeta.ruta("no/existe/x.xlsx")));
}

TEST(ImagenEscalada, EnLaCarpetaDeLaEmpresa)
{
    QImage imagen(40, 20, QImage::Format_RGB32);
    imagen.fill(Qt::red);
    const QString resultado =
        GuardarImagenEscalada("/home/ana/fotos/cliente.v2.jpg" /* extension from the last "." */, "125", imagen, "CLIENTES", 500, 500, false, "03");
    EXPECT_EQ(resultado, "03CLIENTES/125.jpg");
    EXPECT_EQ(imagen.size(), QSize(500, 500));
    QImageReader lector(RutaEnDatos("03CLIENTES/125.jpg"));
    lector.setDecideFormatFromContent(true);
    EXPECT_EQ(lector.format(), "bmp");
    EXPECT_EQ(lector.size(), QSize(500, 500));
}

TEST(ImagenEscalada, EnLaCarpetaDelProgramaYSinOrigen)
{
    QImage imagen(10, 10, QImage::Format_RGB32);
    imagen.fill(Qt::blue);
    EXPECT_EQ(GuardarImagenEscalada("x.png", "logo.bmp", imagen, "", 150, 100, true, "01"), "logo.bmp");
    EXPECT_EQ(QImage(RutaEnDatos("logo.bmp")).size(), QSize(150, 100));

    QImage otra(10, 10, QImage::Format_RGB32);
    EXPECT_EQ(GuardarImagenEscalada("", "7", otra, "ARTICULOS", 150, 150, false, "02"), "");
    EXPECT_TRUE(QFileInfo(RutaEnDatos("02ARTICULOS")).isDir()); // the folder is made first
    EXPECT_FALSE(QFile::exists(RutaEnDatos("02ARTICULOS/7")));
    EXPECT_EQ(otra.size(), QSize(10, 10));

    EXPECT_THROW(GuardarImagenEscalada("x.png", "a.bmp", imagen, "falta/dentro", 5, 5, true, "01"), ErrorNumerado);
}
