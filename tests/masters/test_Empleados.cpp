// The employee's clock code: kept only in its one-way form, checked by the
// one routine the time clock calls, an earlier version's clear code still
// accepted, and the older four-digit column accepted by nothing.

#include "apoyo/EmpresaPrueba.h"
#include "core/Contrasenas.h"
#include "masters/modEmpleados.h"

#include <gtest/gtest.h>

using namespace brv;

namespace {

class CodigoFichaje : public pruebas::ConEmpresa {
protected:
    void empleado(qint32 codigo, const QVariant& contrados, const QVariant& contra = QVariant())
    {
        QVariantMap fila{{"Codigo", codigo}, {"Nombre", QStringLiteral("Empleado %1").arg(codigo)}};
        if (!contrados.isNull())
            fila.insert("Contrados", contrados);
        if (!contra.isNull()) {
            // The older column exists only in files that went through the upgrade adding it.
            if (!empresa->bd().TableDefinition(kTablaEmpleados).campo(QStringLiteral("Contra")))
                empresa->bd().Execute("ALTER TABLE [Empleados] ADD COLUMN [Contra] VarChar(4)");
            fila.insert("Contra", contra);
        }
        empresa->insertar(kTablaEmpleados, fila);
    }
    QString foto()
    {
        QString r;
        dao::Recordset rs = empresa->bd().OpenRecordset(
            "SELECT * FROM [Empleados] ORDER BY [Codigo]", {}, dao::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            for (int i = 0; i < rs.FieldCount(); ++i)
                r += rs.value(i).toString() + (i + 1 < rs.FieldCount() ? '|' : '\n');
        return r;
    }
};

TEST_F(CodigoFichaje, TheStoredFormIsNeverTheCodeYetTheCheckAcceptsItAndNothingElse)
{
    const QString guardado = FormaGuardadaCodigoFichaje(QStringLiteral("2580"));
    EXPECT_NE(guardado, "2580");
    EXPECT_FALSE(guardado.contains("2580"));
    // Salted: the same code stored twice gives two different texts.
    EXPECT_NE(FormaGuardadaCodigoFichaje(QStringLiteral("2580")), guardado);
    empleado(1, guardado);
    // The older code column holds the upgrade's fixed default: accepted by nothing.
    empleado(2, QString(), QStringLiteral("1234"));
    // An earlier version's code in the clear, not converted yet.
    empleado(3, QStringLiteral("0007"));
    empleado(4, QString());
    const QString antes = foto();

    struct Caso {
        const char* nombre;
        qint32 empleado;
        const char* tecleado;
        bool aceptado;
    };
    const Caso casos[] = {
        {"its own code", 1, "2580", true},
        {"another code", 1, "2581", false},
        {"a prefix of the code", 1, "258", false},
        {"the empty entry against a code", 1, "", false},
        {"the stored form itself typed in", 1, nullptr, false},
        {"the older column's default code", 2, "1234", false},
        {"no code: the empty entry", 2, "", true},
        {"a clear code still verifies", 3, "0007", true},
        {"a clear code refuses another", 3, "7", false},
        {"a null column: the empty entry", 4, "", true},
        {"a null column: any other entry", 4, "0", false},
        {"an unknown employee, empty entry", 99, "", false},
    };
    for (const Caso& c : casos) {
        const QString tecleado = c.tecleado ? QString::fromLatin1(c.tecleado) : guardado;
        EXPECT_EQ(CodigoFichajeCorrecto(empresa->bd(), c.empleado, tecleado), c.aceptado) << c.nombre;
    }
    // Checking changes nothing stored.
    EXPECT_EQ(foto(), antes);
}

TEST_F(CodigoFichaje, TheWindowCanTellOnlyWhetherACodeIsSet)
{
    EXPECT_TRUE(HayCodigoFichaje(FormaGuardadaCodigoFichaje(QStringLiteral("1"))));
    EXPECT_TRUE(HayCodigoFichaje(QStringLiteral("0007")));
    EXPECT_FALSE(HayCodigoFichaje(QString()));
    EXPECT_FALSE(HayCodigoFichaje(QVariant()));
    // The empty code is stored empty, so it reads as no code.
    EXPECT_EQ(FormaGuardadaCodigoFichaje(QString()), QString());
}

} // namespace
