// Grids exported as delimited text and as an HTML page, compared byte for byte.

#include "apoyo/DialogosGuion.h"
#include "apoyo/Entorno.h"
#include "ui/printing/ExportarRejilla.h"
#include "ui/printing/RejillaFlex.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace brv;

namespace {

// Gives each test a fresh folder for its exports, and scripted message boxes so that a failed
// export does not stop to wait for a user.
class ExportarRejilla : public pruebas::ConDialogos {
protected:
    void SetUp() override
    {
        ConDialogos::SetUp();
        carpeta_ = std::make_unique<pruebas::CarpetaTemporal>();
    }
    QByteArray leer(const QString& nombre) const
    {
        QFile f(carpeta_->ruta(nombre));
        // The file is opened without text translation, so the carriage returns are compared as
        // written. A file that cannot be opened yields a marker text, which no expected content
        // equals, and not an empty array that could pass for an empty export.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(sin fichero)");
    }
    std::unique_ptr<pruebas::CarpetaTemporal> carpeta_;
};

// The first row sets the number of columns, so no later row may be longer than it. An empty list
// gives a grid of 0 columns without reading filas[0]. Shorter rows leave their last cells unset.
RejillaFlex rejillaDe(const QList<QStringList>& filas, int filasFijas = 1)
{
    RejillaFlex g(int(filas.size()), filas.isEmpty() ? 0 : int(filas[0].size()), filasFijas);
    for (int f = 0; f < filas.size(); ++f)
        for (int c = 0; c < filas[f].size(); ++c)
            g.setTextMatrix(f, c, filas[f][c]);
    return g;
}

TEST_F(ExportarRejilla, Texto)
{
    struct Caso {
        const char* nombre;
        QList<QStringList> filas;
        QByteArray esperado;
    };
    // In the Ansi row the í is the single byte ED. The literal is split after it because a
    // hexadecimal escape would also swallow the following a. The tab inside the second cell is
    // written as it stands, so that line shows two tabs for only two cells.
    const std::vector<Caso> casos{
        {"UnaFila", {{"a", "b", "c"}}, "a\tb\tc\r\n"},
        {"CeldaVaciaEnMedio", {{"a", "", "c"}}, "a\t\tc\r\n"},
        {"FilasFijasComoLasDemas", {{"Codigo", "Nombre"}, {"1", "Ana"}}, "Codigo\tNombre\r\n1\tAna\r\n"},
        {"TextosSinEscaparYEnAnsi", {{"Peluquería", "a\tb"}}, "Peluquer\xED" "a\ta\tb\r\n"},
    };
    // The cases write to one file name, so each export must replace the previous content;
    // appending to it would fail from the second case on.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_TRUE(ExportarRejillaTexto(rejillaDe(c.filas), carpeta_->ruta("rejilla.txt"), "\t"));
        EXPECT_EQ(leer("rejilla.txt"), c.esperado);
    }
    EXPECT_TRUE(dialogos().preguntas().empty());
}

TEST_F(ExportarRejilla, LasColumnasOcultasTambienSeExportan)
{
    RejillaFlex g = rejillaDe({{"a", "oculta", "c"}});
    // A width of 0 is how a column is hidden in the grid. Both exports go by the column count and
    // not by the width, so the text still comes out.
    g.setColWidth(1, 0);
    ASSERT_TRUE(ExportarRejillaTexto(g, carpeta_->ruta("r.txt"), ";"));
    EXPECT_EQ(leer("r.txt"), "a;oculta;c\r\n");
    ASSERT_TRUE(ExportarRejillaHtml(carpeta_->ruta("r.htm"), g));
    EXPECT_TRUE(leer("r.htm").contains(" <TH><font color=#FFFFFF>oculta</TH>\r\n"));
}

TEST_F(ExportarRejilla, Html)
{
    // The common start runs up to the opening tag of the heading row, because row 0 is written in
    // each of these cases. The blanks before the line ends belong to the format and count in the
    // comparison.
    const QByteArray inicio = "<HTML><HEAD></HEAD><BODY BGCOLOR=#999999>\r\n"
                              "<TABLE width=100% BORDER=0>\r\n"
                              "<TR bgcolor=#0000FF> \r\n";
    struct Caso {
        const char* nombre;
        QList<QStringList> filas;
        QByteArray esperado;
    };
    // Cell texts are escaped here, unlike in the text export: & and the angle brackets become
    // entities, and í, code 237, becomes &#237;. Without this the <b> in a cell would be read as a
    // tag of the page.
    const std::vector<Caso> casos{
        {"SoloLaFilaDeTitulos", {{"Codigo", "Nombre"}},
         inicio + " <TH><font color=#FFFFFF>Codigo</TH>\r\n"
                  " <TH><font color=#FFFFFF>Nombre</TH>\r\n"
                  "</TR>\r\n"
                  "</BODY></HTML>\r\n"},
        {"FilasDelCuerpoYCeldaVacia", {{"Codigo", "Nombre"}, {"1", ""}},
         inicio + " <TH><font color=#FFFFFF>Codigo</TH>\r\n"
                  " <TH><font color=#FFFFFF>Nombre</TH>\r\n"
                  "</TR>\r\n"
                  "<TR bgcolor=#F9FADA > \r\n"
                  " <td><font color=#000000>1</TD>\r\n"
                  " <td><font color=#000000></TD>\r\n"
                  "</TR>\r\n"
                  "</BODY></HTML>\r\n"},
        {"TextosEscapados", {{"Tinte & Corte"}, {"<b>Peluquería</b>"}},
         inicio + " <TH><font color=#FFFFFF>Tinte &amp; Corte</TH>\r\n"
                  "</TR>\r\n"
                  "<TR bgcolor=#F9FADA > \r\n"
                  " <td><font color=#000000>&lt;b&gt;Peluquer&#237;a&lt;/b&gt;</TD>\r\n"
                  "</TR>\r\n"
                  "</BODY></HTML>\r\n"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_TRUE(ExportarRejillaHtml(carpeta_->ruta("rejilla.htm"), rejillaDe(c.filas)));
        EXPECT_EQ(leer("rejilla.htm"), c.esperado);
    }
}

// The heading goes by position and not by FixedRows. With 0 fixed rows A is still a heading cell,
// and with 2 fixed rows B is still an ordinary one.
TEST_F(ExportarRejilla, LaFilaCeroEsLaCabeceraConCualquierNumeroDeFilasFijas)
{
    for (int fijas : {0, 2}) {
        SCOPED_TRACE(fijas);
        ASSERT_TRUE(ExportarRejillaHtml(carpeta_->ruta("r.htm"), rejillaDe({{"A"}, {"B"}, {"C"}}, fijas)));
        const QByteArray html = leer("r.htm");
        EXPECT_TRUE(html.contains(" <TH><font color=#FFFFFF>A</TH>"));
        EXPECT_TRUE(html.contains(" <td><font color=#000000>B</TD>"));
        EXPECT_TRUE(html.contains(" <td><font color=#000000>C</TD>"));
    }
}

TEST_F(ExportarRejilla, UnFalloSeAvisaYResponde)
{
    // The folder does not exist and the exports do not create it, so the file cannot be opened for
    // writing.
    const QString rutaMala = carpeta_->ruta("no-existe/rejilla.txt");
    const RejillaFlex g = rejillaDe({{"a"}});
    // One answer is queued for each export, as each failure shows its own box before returning
    // false.
    dialogos().responder(Respuesta::Aceptar);
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(ExportarRejillaTexto(g, rutaMala, "\t"));
    EXPECT_FALSE(ExportarRejillaHtml(rutaMala, g));
    // The count is asserted first because the lines below index into the list.
    ASSERT_EQ(dialogos().preguntas().size(), 2u);
    EXPECT_EQ(dialogos().preguntas()[0].icono, Icono::Critico);
    EXPECT_TRUE(dialogos().preguntas()[0].texto.contains(rutaMala));

}

} // namespace
