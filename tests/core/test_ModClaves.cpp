/*
 * Checks the lookups that find a record by its key and read, write or test it, along with the
 * field list of a table. The fixture stores one customer, number 7, and three articles whose
 * supplier references are chosen to collide or to be unique. The functions take a table name and a
 * key and work on the open company. They differ in how they treat a failure: reading a field from
 * an unknown table gives empty text in silence, while testing for a key there, or writing to a
 * missing record, shows an error box.
 */
#include "core/ModClaves.h"

#include "apoyo/EmpresaPrueba.h"
#include "core/ventanas/ControlesDatos.h"
#include "schema/Esquema.h"

#include <QComboBox>
#include <QDateTime>

#include <gtest/gtest.h>

using namespace brv;

namespace {

class Claves : public pruebas::ConEmpresa {
protected:
    void SetUp() override
    {
        ConEmpresa::SetUp();
        empresa->insertar(QStringLiteral("Clientes"), {{QStringLiteral("Codigo"), 7},
                                                      {QStringLiteral("Razon Social"), QStringLiteral("García Pérez")},
                                                      {QStringLiteral("Publicidad"), true},
                                                      {QStringLiteral("Antiguedad"), QDateTime(QDate(2024, 3, 5), QTime())}});
        // The supplier reference of CHAMPU is the main reference of another article, which makes a
        // search for "TINTE" ambiguous on purpose.
        articulo(QStringLiteral("CHAMPU"), QStringLiteral("TINTE"));
        articulo(QStringLiteral("TINTE"), QStringLiteral("X1"));
        articulo(QStringLiteral("LACA"), QStringLiteral("P-200"));
    }
    void articulo(const QString& referencia, const QString& refProveedor)
    {
        empresa->insertar(QStringLiteral("Articulos"), {{QStringLiteral("Referencia"), referencia},
                                                       {QStringLiteral("Descripcion"), referencia.toLower()},
                                                       {QStringLiteral("Referencia Proveedor"), refProveedor},
                                                       {QStringLiteral("Stock"), 10.0}});
    }
};

TEST_F(Claves, LeerCampoTablaSegunExistaYLasDosOpciones)
{
    const QString nombre = QStringLiteral("Razon Social");
    // The first flag puts the code before the text, and the second asks for a marker when the
    // record is missing. Without the marker, a missing record gives empty text, or the bare code
    // "8" when the code was asked for. The marker begins with a space of its own, hence the two
    // spaces in "8 -  ¡¡".
    const struct {
        int codigo;
        bool conCodigo, marcar;
        QString esperado;
    } casos[] = {
        {7, false, false, QStringLiteral("García Pérez")},
        {7, true, false, QStringLiteral("7 - García Pérez")},
        {7, true, true, QStringLiteral("7 - García Pérez")},
        {8, false, false, QString()},
        {8, false, true, QStringLiteral(" ¡¡ NO EXISTE !! ")},
        {8, true, false, QStringLiteral("8")},
        {8, true, true, QStringLiteral("8 -  ¡¡ NO EXISTE !! ")},
    };
    for (const auto& c : casos)
        EXPECT_EQ(LeerCampoTabla(QStringLiteral("Clientes"), c.codigo, nombre, c.conCodigo, c.marcar), c.esperado)
            << c.codigo << c.conCodigo << c.marcar;
    // Values are turned into display text by their type: a true flag reads "Si", and a date at
    // midnight shows no time.
    EXPECT_EQ(LeerCampoTabla(QStringLiteral("Clientes"), 7, QStringLiteral("Publicidad"), false, false), QStringLiteral("Si"));
    EXPECT_EQ(LeerCampoTabla(QStringLiteral("Clientes"), 7, QStringLiteral("Antiguedad"), false, false),
              QStringLiteral("05-03-2024"));
    // The record exists but this field was not filled in, so the result is empty text and not the
    // missing marker.
    EXPECT_EQ(LeerCampoTabla(QStringLiteral("Clientes"), 7, QStringLiteral("Titular"), false, false), QString());
    // An unreadable table gives empty text even with both flags set, so a caller cannot tell it
    // from an empty field.
    EXPECT_EQ(LeerCampoTabla(QStringLiteral("No Existe"), 7, nombre, true, true), QString());
    EXPECT_TRUE(dialogos().preguntas().empty());
}

TEST_F(Claves, ExisteClavePorElPrimerYElSegundoIndice)
{
    EXPECT_TRUE(ExisteClave(QStringLiteral("Clientes"), 7));
    EXPECT_FALSE(ExisteClave(QStringLiteral("Clientes"), 8));
    // The search in the second index ignores letter case: "garcía pérez" finds "García Pérez".
    EXPECT_TRUE(ExisteClaveSegundoIndice(QStringLiteral("Clientes"), QStringLiteral("garcía pérez")));
    EXPECT_FALSE(ExisteClaveSegundoIndice(QStringLiteral("Clientes"), QStringLiteral("Otro")));
    // Here false comes with an error box, which is what separates a failed read from a key that is
    // not there.
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(ExisteClave(QStringLiteral("No Existe"), 7));
    EXPECT_EQ(dialogos().preguntas().size(), 1u);
}

TEST_F(Claves, GuardarCampoTablaEscribeOAvisaDeQueNoExiste)
{
    EXPECT_TRUE(GuardarCampoTabla(QStringLiteral("Articulos"), QStringLiteral("LACA"), QStringLiteral("Stock"), 4.5));
    // The number 4.5 comes back as text with a decimal comma.
    EXPECT_EQ(LeerCampoTabla(QStringLiteral("Articulos"), QStringLiteral("LACA"), QStringLiteral("Stock"), false, false),
              QStringLiteral("4,5"));
    EXPECT_TRUE(dialogos().preguntas().empty());

    dialogos().responder(Respuesta::Aceptar);
    // A missing key is reported by name in the box, and the check below makes sure that the write
    // did not create the record.
    EXPECT_FALSE(GuardarCampoTabla(QStringLiteral("Articulos"), QStringLiteral("NADA"), QStringLiteral("Stock"), 1.0));
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    EXPECT_TRUE(dialogos().preguntas()[0].texto.contains(QStringLiteral("NADA")));
    EXPECT_FALSE(ExisteClave(QStringLiteral("Articulos"), QStringLiteral("NADA")));
}

TEST_F(Claves, BuscarReferenciaArticulo)
{
    EXPECT_EQ(BuscarReferenciaArticulo(QStringLiteral("TINTE")), QStringLiteral("TINTE")); // the reference wins
    // No article has this main reference, so the supplier's one is used and translated to LACA. A
    // text found in neither column, such as "Z9" below, comes back unchanged.
    EXPECT_EQ(BuscarReferenciaArticulo(QStringLiteral("P-200")), QStringLiteral("LACA"));
    EXPECT_EQ(BuscarReferenciaArticulo(QStringLiteral("Z9")), QStringLiteral("Z9"));
}

TEST_F(Claves, CamposDeUnaTablaEnSuOrdenConElSegundoVisible)
{
    QStringList esperados;
    // The list is kept in a variable because the loop below refers to the fields inside it. Taken
    // straight from the call, the vector could be destroyed before the loop ran.
    const std::vector<dao::TableDef> tablas = esquema::TablasArticulos();
    for (const dao::Field& f : tablas.front().Fields)
        esperados << f.Name;
    EXPECT_EQ(CamposTabla(QStringLiteral("Articulos")), esperados);

    QComboBox combo;
    CargarCamposTabla(combo, QStringLiteral("Articulos"));
    EXPECT_EQ(combo.count(), esperados.size());
    // A QComboBox filled from empty stands on its first entry by itself, so showing another field
    // takes an explicit selection.
    EXPECT_EQ(combo.currentText(), QStringLiteral("Descripcion"));
}

} // namespace
