// The printer choice through its dialog seam, and how a choice is put on a
// Qt printer.

#include "apoyo/DialogosGuion.h"
#include "apoyo/Entorno.h"
#include "platform/print/Impresoras.h"
#include "platform/print/Superficie.h"
#include "ui/dialogs/ModCmnDlg.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <gtest/gtest.h>

using namespace brv;

namespace {

// Replaces the real printer dialog with a scripted answer and points the program's printer at a
// PDF file in a temporary folder, so that a test can recognise that printer by its path.
class DialogoImpresora : public pruebas::ConDialogos {
protected:
    void SetUp() override
    {
        ConDialogos::SetUp();
        carpeta_ = std::make_unique<pruebas::CarpetaTemporal>();
        FijarImpresoraPrograma(SuperficieImpresion::EnPdf(carpeta_->ruta("programa.pdf")));
    }
    void TearDown() override
    {
        // The installed function holds a pointer to this fixture, so it has to go before the
        // fixture is destroyed; a later call would otherwise write into a dead object.
        FijarDialogoImpresora({});
        // The program's surface is dropped while its folder still exists, since carpeta_ is only
        // released after TearDown.
        FijarImpresoraPrograma(nullptr);
        ConDialogos::TearDown();
    }
    // The dialog answers the given choice (or a cancel) and keeps what it
    // was opened on.
    void responder(std::optional<EleccionImpresora> respuesta)
    {
        // The answer is captured by value, so it outlives the call to responder and later changes
        // to the test's own variable do not alter it.
        FijarDialogoImpresora([this, respuesta](const PropuestaImpresora& p) {
            propuestas_.push_back(p);
            return respuesta;
        });
    }
    std::unique_ptr<pruebas::CarpetaTemporal> carpeta_;
    std::vector<PropuestaImpresora> propuestas_;
};

// The choice starts with values of its own, so that a cancel which overwrote or reset them would
// be noticed.
TEST_F(DialogoImpresora, CancelarNoCambiaNada)
{
    responder(std::nullopt);
    EleccionImpresora eleccion;
    eleccion.impresora = "anterior";
    eleccion.apaisada = true;
    EXPECT_FALSE(mostrarDialogoImpresora(0, 1, eleccion));
    EXPECT_EQ(eleccion.impresora, "anterior");
    EXPECT_TRUE(eleccion.apaisada);
    EXPECT_TRUE(dialogos().preguntas().empty());
}

// A cancel is enough here: the proposal is recorded when the dialog opens, before its answer is
// looked at.
TEST_F(DialogoImpresora, SeAbreSobreLaImpresoraDelProgramaConLasCopiasPedidas)
{
    responder(std::nullopt);
    EleccionImpresora eleccion;
    mostrarDialogoImpresora(0, 1, eleccion);
    ASSERT_EQ(propuestas_.size(), 1u);
    EXPECT_EQ(propuestas_[0].impresora, carpeta_->ruta("programa.pdf"));
    EXPECT_EQ(propuestas_[0].copias, 1);
}

TEST_F(DialogoImpresora, LaEleccionEsSoloParaEstaImpresion)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this computer has printers: the chosen one may be real";
    // These settings are ones a PDF file accepts, so no warning is expected. The choice keeps the
    // name Recepcion although no such printer is installed.
    EleccionImpresora elegida;
    elegida.impresora = "Recepcion";
    elegida.copias = 2;
    elegida.apaisada = true;
    elegida.papel = QPageSize(QPageSize::A5);
    responder(elegida);
    EleccionImpresora eleccion;
    ASSERT_TRUE(mostrarDialogoImpresora(0, 1, eleccion));
    EXPECT_EQ(eleccion.impresora, "Recepcion");
    EXPECT_EQ(eleccion.copias, 2);
    EXPECT_TRUE(eleccion.apaisada);
    EXPECT_EQ(eleccion.papel.id(), QPageSize::A5);
    EXPECT_TRUE(dialogos().preguntas().empty());
    // The program's printer stays the one it was.
    EXPECT_EQ(ImpresoraPrograma().nombre(), carpeta_->ruta("programa.pdf"));
}

TEST_F(DialogoImpresora, LoQueLaImpresoraNoAdmiteSeAvisaYNoSeAplica)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this computer has printers: the chosen one may print on both sides";
    // Without printers the choice falls to a PDF file, which has one side.
    EleccionImpresora elegida;
    elegida.impresora = "Recepcion";
    elegida.dobleCara = DobleCara::BordeLargo;
    elegida.copias = 3;
    responder(elegida);
    // The answer is queued before the call because the warning box appears inside it. Accepting
    // the box does not cancel the print: the call still returns true, with two-sided printing set
    // back to No and the 3 copies kept.
    dialogos().responder(Respuesta::Aceptar);
    EleccionImpresora eleccion;
    ASSERT_TRUE(mostrarDialogoImpresora(0, 1, eleccion));
    EXPECT_EQ(eleccion.dobleCara, DobleCara::No);
    EXPECT_EQ(eleccion.copias, 3);
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    EXPECT_EQ(dialogos().preguntas()[0].texto, "La impresora Recepcion no admite y no se aplicará: doble cara.");
}

TEST(AplicarEleccionImpresora, SeAplicaCadaAjusteQueLaImpresoraAdmite)
{
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    EleccionImpresora e;
    e.copias = 4;
    e.apaisada = true;
    e.papel = QPageSize(QPageSize::A3);
    // A high-resolution PDF printer starts at 1200 dpi, so reading back 300 proves that the value
    // was set.
    e.calidad = 300;
    EXPECT_TRUE(AplicarEleccionImpresora(pdf, e).isEmpty());
    EXPECT_EQ(pdf.copyCount(), 4);
    EXPECT_EQ(pdf.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(pdf.pageLayout().pageSize().id(), QPageSize::A3);
    EXPECT_EQ(pdf.resolution(), 300);

    // The same choice is applied again with its other settings unchanged. The returned list names
    // what was refused, so a single entry shows that the rest were still accepted.
    e.dobleCara = DobleCara::BordeCorto;
    EXPECT_EQ(AplicarEleccionImpresora(pdf, e), QStringList{"doble cara"});
    EXPECT_EQ(pdf.duplex(), QPrinter::DuplexNone);
}

} // namespace
