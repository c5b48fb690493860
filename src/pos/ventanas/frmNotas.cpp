/*
 * Supplies the table, fields, list columns and texts that the generic record window needs for
 * notes; the window class itself adds only its object name and the hidden code column.
 */
#include "pos/ventanas/frmNotas.h"

#include <QTableView>

namespace brv {

DescripcionFichero DescripcionNotas()
{
    DescripcionFichero d;
    d.tabla = QStringLiteral("Notas");
    d.titulo = QStringLiteral("Notas");
    d.nombreVentana = QStringLiteral("frmNotas");
    d.areaPermiso = QStringLiteral("C5");
    d.palabras = PalabrasRegistro::Para(QStringLiteral("nota"), Genero::Femenino);
    d.preguntaGuardar = QStringLiteral("La nota actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
    d.campos = {{0, QStringLiteral("Codigo"), QStringLiteral("Código:"), 4, false, true},
                {1, QStringLiteral("Texto"), QStringLiteral("Texto:"), 25, true}};
    d.columnas = {{QStringLiteral("Cod."), QStringLiteral("Codigo"), 8, 4},
                  {QStringLiteral("Texto"), QStringLiteral("Texto"), 4100}};
    d.codigosProtegidos = {0};
    return d;
}

// The description comes from a free function because the base constructor needs it before any part
// of this class exists.
frmNotas::frmNotas(QWidget* padre) : VentanaFichero(DescripcionNotas(), padre)
{
    setObjectName(QStringLiteral("frmNotas"));
    cargar();
    // The code column is all but hidden: the list shows the texts.
    lvLista->setColumnHidden(0, true);
}

} // namespace brv
