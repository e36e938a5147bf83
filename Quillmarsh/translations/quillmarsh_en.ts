<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>AppModel</name>
    <message>
        <source>Quillmarsh couldn’t save your library: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your saved library couldn’t be read, so Quillmarsh started a new one. The old file was kept as “%1” in the same folder, and daily copies are in Settings › Data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your library was saved by a newer version of Quillmarsh. Update Quillmarsh to open it; nothing was changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your library couldn’t be opened: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BuyBackRule.Basis</name>
    <message>
        <source>Same as the commission</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Percent of hammer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fixed amount</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChargeKind</name>
    <message>
        <source>Commission</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Buy-back fee</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Photography</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lotting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insurance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Passed-lot fee</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Withdrawal fee</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shipping</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other charges</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CommissionKind</name>
    <message>
        <source>Percent of hammer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tiered by hammer price</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flat per lot</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConsignorTab</name>
    <message>
        <source>Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contract</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lots</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Account</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExportIssue</name>
    <message numerus="yes">
        <source>The lot number has %n characters; the platform takes %1. Shorten it.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 has %n characters and will be cut to %2.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is required.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n photos; only the first %1 are exported.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>The sale has no lots to export.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No lot number.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This lot number is used more than once.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another lot’s photos would get the same file names. Change one of the lot numbers.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The low estimate is higher than the high estimate.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The start price is higher than the low estimate.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The description has a link; LiveAuctioneers doesn’t allow links.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No photos.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FeeAmount.Basis</name>
    <message>
        <source>Fixed amount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Percent of reserve</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Percent of low estimate</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileError</name>
    <message>
        <source>“%1”: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It was saved by a newer version of Quillmarsh.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It isn’t a library Quillmarsh can read.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LotField</name>
    <message>
        <source>Lot number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Condition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low estimate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>High estimate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start price</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reserve</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Depth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dimension unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Weight</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Weight unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Consignor number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Consignor name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Photo file name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always empty</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LotStatus</name>
    <message>
        <source>No result</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Passed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bought back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Withdrawn</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Outcome</name>
    <message>
        <source>Sold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Under reserve</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Passed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bought back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No result</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Withdrawn</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Payment.Method</name>
    <message>
        <source>Check</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bank transfer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ResultProblem</name>
    <message>
        <source>A sold lot needs a price.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“%1” isn’t a price.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“%1” isn’t a result Quillmarsh knows (sold, passed, withdrawn, bought back).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No lot in this sale has this number.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The same lot appears again; the first row was used.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No lot number in this row.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Sale.Status</name>
    <message>
        <source>Cataloging</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Live</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Closed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settled</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SaleTab</name>
    <message>
        <source>Catalog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settlement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TierMode</name>
    <message>
        <source>Whole price at the bracket’s rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Each slice at its own rate</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UnsoldAction</name>
    <message>
        <source>Not decided</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relisted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Returned to consignor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disposed of</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
