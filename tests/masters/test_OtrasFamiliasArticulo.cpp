// The further families of an article: the codes checked before anything is
// stored, the rows replaced in one transaction, and the window offscreen
// (a code typed and confirmed shows its family's name; an unknown one
// blanks the row; the close box asks to save).

#include "apoyo/EmpresaPrueba.h"
#include "apoyo/SinImpresora.h"
#include "core/ModGlobales.h"
#include "core/ventanas/RejillaEditable.h"
#include "masters/OtrasFamiliasArticulo.h"
#include "masters/ventanas/frmArticulosFamilias.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace brv;

namespace {

// The fixture has families 1 to 3 and one article that already belongs to family 1. Its reference,
// CH'01, carries an apostrophe, so each read and save in these tests also shows that a quote in
// the key does not break the lookup.
class OtrasFamilias : public pruebas::ConEmpresa {
protected:
    void SetUp() override
    {
        ConEmpresa::SetUp();
        for (int c : {1, 2, 3})
            empresa->insertar(QStringLiteral("Familias"),
                              {{QStringLiteral("Codigo"), c}, {QStringLiteral("Nombre"), QStringLiteral("Familia %1").arg(c)}});
        empresa->insertar(QStringLiteral("Articulos"), {{QStringLiteral("Referencia"), QStringLiteral("CH'01")},
                                                        {QStringLiteral("Descripcion"), QStringLiteral("Champú")},
                                                        {QStringLiteral("Familia"), 1}});
    }
    // Reads back through LeerFamiliasArticulo and keeps the codes alone, in the order of that
    // read, so an expected list checks order as well as content.
    std::vector<qint32> guardadas()
    {
        std::vector<qint32> r;
        for (const FamiliaExtra& f : LeerFamiliasArticulo(empresa->bd(), QStringLiteral("CH'01")))
            r.push_back(f.codigo);
        return r;
    }
};

} // namespace

TEST_F(OtrasFamilias, CodigosQueNoSeGuardan)
{
    // GuardarFamiliasArticulo answers with an empty text on success and a message otherwise.
    // Family 3 is stored first so that a refused save which had already deleted the old rows would
    // show up.
    ASSERT_TRUE(GuardarFamiliasArticulo(empresa->bd(), QStringLiteral("CH'01"), {QStringLiteral("3")}).isEmpty());
    struct Caso {
        const char* nombre;
        // A valid 2 stands before "dos", so codes written one by one as they are checked would
        // leave a 2 behind. The repeated 2 has a blank between its two rows, so comparing
        // neighbours alone would miss it.
        QStringList codigos;
    } casos[] = {
        {"NoNumerico", {QStringLiteral("2"), QStringLiteral("dos")}},
        {"Inexistente", {QStringLiteral("9")}},
        {"Repetido", {QStringLiteral("2"), QString(), QStringLiteral("2")}},
        {"LaPropiaDelArticulo", {QStringLiteral("1")}},
        {"Negativo", {QStringLiteral("-2")}},
    };
    // The cases share one database and are not set up again: each relies on the one before having
    // left exactly family 3 in place.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_FALSE(GuardarFamiliasArticulo(empresa->bd(), QStringLiteral("CH'01"), c.codigos).isEmpty());
        // Nothing was replaced.
        EXPECT_EQ(guardadas(), std::vector<qint32>{3});
    }
}

TEST_F(OtrasFamilias, LasFilasSeReemplazanSaltandoLasVacias)
{
    ASSERT_TRUE(GuardarFamiliasArticulo(empresa->bd(), QStringLiteral("CH'01"), {QStringLiteral("3")}).isEmpty());
    // The old 3 is replaced, not added to. The blank entry is skipped and " 3 " counts as 3
    // despite its spaces, so the result is 2 and 3.
    ASSERT_TRUE(
        GuardarFamiliasArticulo(empresa->bd(), QStringLiteral("CH'01"), {QStringLiteral("2"), QString(), QStringLiteral(" 3 ")})
            .isEmpty());
    EXPECT_EQ(guardadas(), (std::vector<qint32>{2, 3}));
    const std::vector<FamiliaExtra> f = LeerFamiliasArticulo(empresa->bd(), QStringLiteral("CH'01"));
    EXPECT_EQ(f[0].nombre, QStringLiteral("Familia 2"));
    // A list with nothing but blanks is a valid save, and it leaves the article with no further
    // families.
    ASSERT_TRUE(GuardarFamiliasArticulo(empresa->bd(), QStringLiteral("CH'01"), {QString()}).isEmpty());
    EXPECT_TRUE(guardadas().empty());
}

// Families that cannot be read are told and the window closes: a grid shown
// without them would, once saved, delete them.
TEST_F(OtrasFamilias, FamiliasQueNoSePuedenLeerCierranLaVentanaSinTocarlas)
{
    ASSERT_TRUE(GuardarFamiliasArticulo(empresa->bd(), QStringLiteral("CH'01"), {QStringLiteral("3")}).isEmpty());
    const QString fichero = empresa->ruta(QStringLiteral("01.MDB"));
    // With Familias renamed the window cannot read its rows, while the row stored for the article
    // stays in the database to be checked at the end.
    pruebas::RenombrarTabla(fichero, QStringLiteral("Familias"), QStringLiteral("Familias fuera"));
    frmArticulosFamilias v;
    v.ArticuloPadre = QStringLiteral("CH'01");
    v.DescripcionPadre = QStringLiteral("Champú");
    // The answer is queued before show() because the error message comes up while the window is
    // opening, when the test can no longer step in.
    dialogos().responder(Respuesta::Aceptar);
    v.show();
    // qWaitFor keeps the event loop running for up to two seconds, so a close that is only carried
    // out after show() returns is still seen.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !v.isVisible(); }, 2000));
    ASSERT_EQ(dialogos().textos().size(), 1);
    EXPECT_TRUE(dialogos().textos()[0].startsWith(QStringLiteral("Se ha producido el error")));
    // An unmodified window has nothing to save, so closing it cannot write an empty grid over the
    // stored family.
    EXPECT_FALSE(v.Modificado());
    // The table gets its name back first, because guardadas() goes through the same kind of read
    // that has to fail above.
    pruebas::RenombrarTabla(fichero, QStringLiteral("Familias fuera"), QStringLiteral("Familias"));
    EXPECT_EQ(guardadas(), std::vector<qint32>{3});
}

TEST_F(OtrasFamilias, VentanaCompruebaElCodigoTrasEnter)
{
    frmArticulosFamilias v;
    v.ArticuloPadre = QStringLiteral("CH'01");
    v.DescripcionPadre = QStringLiteral("Champú");
    v.show();
    EXPECT_EQ(v.windowTitle(), QString::fromUtf8("Otras Familias del Artículo CH'01 - Champú"));
    // Types into the last row and sends Return straight to the cell editor, as a user confirming
    // the code would. The editor is asked for only after abrirEditor() has opened it. The first
    // call works on row 0; after InsertarFila() the next one works on row 1.
    auto enter = [&](const QString& codigo) {
        v.gridArticulos->setCurrentCell(v.gridArticulos->rowCount() - 1, frmArticulosFamilias::ColFamilia);
        v.gridArticulos->abrirEditor(codigo);
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(v.gridArticulos->editor(), &tecla);
    };
    enter(QStringLiteral("2"));
    EXPECT_EQ(v.gridArticulos->textoCelda(0, frmArticulosFamilias::ColNombre), QStringLiteral("Familia 2"));
    EXPECT_TRUE(v.Modificado());
    v.InsertarFila();
    // Queued beforehand, since the message about the unknown family comes up inside enter(), while
    // the key is being handled.
    dialogos().responder(Respuesta::Aceptar);
    // Only families 1 to 3 exist, so 7 is refused and its row goes blank.
    enter(QStringLiteral("7"));
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    EXPECT_EQ(dialogos().preguntas()[0].texto, QStringLiteral("Esta Familia no existe."));
    EXPECT_TRUE(v.gridArticulos->textoCelda(1, frmArticulosFamilias::ColFamilia).isEmpty());
    // The close box asks as every way out does; Yes saves.
    dialogos().responder(Respuesta::Si);
    // Row 1 is blank by now and is skipped by the save, which leaves family 2 alone.
    v.close();
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(guardadas(), std::vector<qint32>{2});
}

TEST_F(OtrasFamilias, SinImpresoraLaListaSaleEnUnPdf)
{
    // Comparing with an empty QString, instead of asking isEmpty(), makes a failed save print its
    // message in the test output.
    ASSERT_EQ(GuardarFamiliasArticulo(empresa->bd(), QStringLiteral("CH'01"), {QStringLiteral("2"), QStringLiteral("3")}), QString());
    frmArticulosFamilias v;
    v.ArticuloPadre = QStringLiteral("CH'01");
    v.DescripcionPadre = QStringLiteral("Champú");
    v.show();
    const pruebas::ImpresoSinImpresora impreso = pruebas::ImprimirSinImpresora([&] { v.Imprimir(); });
    for (const char* t : {"Otras Familias del Artículo", "Artículo: CH'01", "Familia 2", "Familia 3"})
        EXPECT_TRUE(impreso.texto.contains(QString::fromUtf8(t))) << t << "\n" << impreso.texto.toStdString();
}
