// A grid saved as a spreadsheet, read back from the file; record pictures
// scaled and saved as bitmaps.

#include "apoyo/DialogosGuion.h"
#include "apoyo/LeerZip.h"
#include "apoyo/Entorno.h"
#include "core/ImagenEscalada.h"
#include "core/RejillaExcel.h"
#include "core/Rutas.h"
#include "platform/Errores.h"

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
    struct Caso { const char* texto; QVariant valor; };
    const Caso casos[] = {
        {"25-12-2023", QDate(2023, 12, 25)},
        {"05-01-24", QDate(2024, 1, 5)},
        {"2023-12-25", QDate(2023, 12, 25)},
        {"25/12/2023", QString("25/12/2023")},  // a date without "-" stays text
        {"31-02-2024", QString("31-02-2024")},  // not a date
        {"1-2-3-4", QString("1-2-3-4")},
        {"Tinte", QString("Tinte")},
        {"12,50", QString("12,50")},
        {"", QString("")},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ValorCeldaExcel(c.texto), c.valor) << c.texto;
}

TEST_F(RejillaExcel, LaCabeceraEsLaFilaUnoYLasFechasSonFechas)
{
    const QString ruta = carpeta.ruta("Historico.xlsx");
    ASSERT_TRUE(ExportarRejillaExcel(ruta, {{"Fecha", "Articulo", "Importe"},
                                            {"25-12-2023", "Tinte <rojo> & co", "12,50"}}));
    const QByteArray hoja = pruebas::leerDeZip(ruta, "xl/worksheets/sheet1.xml");
    const QByteArray textos = pruebas::leerDeZip(ruta, "xl/sharedStrings.xml");
    ASSERT_FALSE(hoja.isEmpty());
    EXPECT_TRUE(hoja.contains("<c r=\"A1\" t=\"s\">"));
    EXPECT_TRUE(hoja.contains("<c r=\"C2\" t=\"s\">"));
    // 25-12-2023 is day 45285 of the spreadsheet calendar.
    EXPECT_TRUE(hoja.contains("<c r=\"A2\" s=\"1\"><v>45285</v></c>")) << hoja.constData();
    for (const char* t : {"Fecha", "Articulo", "Importe", "Tinte &lt;rojo&gt; &amp; co", "12,50"})
        EXPECT_TRUE(textos.contains(t)) << t;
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
