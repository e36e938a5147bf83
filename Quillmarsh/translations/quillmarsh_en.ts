<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>AboutPanel</name>
    <message>
        <source>Consignor books, lot catalogs and settlement statements for auction houses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your consignors and amounts stay on this computer. Questions: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AddPhotoTile</name>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add photos</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AppDelegate</name>
    <message>
        <source>Something went wrong</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AppModel</name>
    <message>
        <source>Quillmarsh couldn’t save your library: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was replaced, because your current library couldn’t be kept first: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“%1” in your data folder belongs to another user, so Quillmarsh doesn’t write there.</source>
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
    <message>
        <source>Choose where to save the backup folder (an external drive is a good place).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The backup couldn’t be saved: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a Quillmarsh backup folder (it holds library.json and Photos).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>That backup was made by a newer version of Quillmarsh. Update Quillmarsh first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>That folder isn’t a Quillmarsh backup (it needs a library.json).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace your library with “%1”?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It has %1 consignors, %2 sales and %3 lots. Your current library is kept as a daily copy, and Edit › Undo also brings it back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore Backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Library restored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>That copy couldn’t be read: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Consignor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete %1?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>this consignor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Their %1 lots stay, without a consignor; their %2 recorded payments are deleted. Edit › Undo brings everything back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Consignor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record Payment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payment of %1 recorded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Payment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Statement · %1 · %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This sale has no consignors’ lots yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Statements · %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The statements couldn’t be saved: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n statements saved</source>
        <translation>
            <numerusform>%n statement saved</numerusform>
            <numerusform>%n statements saved</numerusform>
        </translation>
    </message>
    <message>
        <source>Choose the lots to list on the receipt (lots without a result are listed when none are selected).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Consignment Receipt · %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“%1” couldn’t be read as text. Save it from your spreadsheet as CSV and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“%1” is empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the results file from your bidding platform (CSV).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Results</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n results recorded</source>
        <translation>
            <numerusform>%n result recorded</numerusform>
            <numerusform>%n results recorded</numerusform>
        </translation>
    </message>
    <message>
        <source>Choose a catalog spreadsheet saved as CSV.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Catalog</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n lots imported.</source>
        <translation>
            <numerusform>%n lot imported.</numerusform>
            <numerusform>%n lots imported.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n new consignors were added with your default terms.</source>
        <translation>
            <numerusform>%n new consignor was added with your default terms.</numerusform>
            <numerusform>%n new consignors were added with your default terms.</numerusform>
        </translation>
    </message>
    <message>
        <source>row %1 %2 “%3”</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Some amounts weren’t numbers and were left empty: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a contact list saved as CSV (with a header row).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Everyone in that file is already in Quillmarsh.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No names were found. The first row needs headers such as Name, Company, Email and Phone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Consignors</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n consignors imported</source>
        <translation>
            <numerusform>%n consignor imported</numerusform>
            <numerusform>%n consignors imported</numerusform>
        </translation>
    </message>
    <message>
        <source>Consignors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file couldn’t be saved: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Consignors saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fix the problems marked in red first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The catalog couldn’t be saved: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Catalog saved: %n lots</source>
        <translation>
            <numerusform>Catalog saved: %n lot</numerusform>
            <numerusform>Catalog saved: %n lots</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n photo files were missing and weren’t copied.</source>
        <translation>
            <numerusform>%n photo file was missing and wasn’t copied.</numerusform>
            <numerusform>%n photo files were missing and weren’t copied.</numerusform>
        </translation>
    </message>
    <message>
        <source>Catalog and photos saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Template</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Sale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete “%1”?</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Its %n lots go back to Intake without lot numbers or results, and payments for it stay on each consignor’s account. Edit › Undo brings the sale back.</source>
        <translation>
            <numerusform>Its %n lot goes back to Intake without a lot number or result, and payments for it stay on each consignor’s account. Edit › Undo brings the sale back.</numerusform>
            <numerusform>Its %n lots go back to Intake without lot numbers or results, and payments for it stay on each consignor’s account. Edit › Undo brings the sale back.</numerusform>
        </translation>
    </message>
    <message>
        <source>Delete Sale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Lot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert Lot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Lot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Lots</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record Result</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Renumber Lots</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Lots</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n lots moved to %1</source>
        <translation>
            <numerusform>%n lot moved to %1</numerusform>
            <numerusform>%n lots moved to %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Relist Lots</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n lots relisted in %1</source>
        <translation>
            <numerusform>%n lot relisted in %1</numerusform>
            <numerusform>%n lots relisted in %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Choose photos for this lot.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Photos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These files aren’t images Quillmarsh can read: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Photo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Photo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These photos couldn’t be saved: %1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“%1” couldn’t be read. %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your library was saved by a newer version of Quillmarsh.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>That image couldn’t be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The photo couldn’t be saved: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Default Terms</source>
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
    <name>CatalogImportSheet</name>
    <message>
        <source>Import Catalog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The first row is headers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Consignor for lots without one</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A consignor column is matched by consignor number, then by name; names Quillmarsh doesn’t know become new consignors with your default terms. Lots without a lot number are numbered after the sale’s last lot.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Column %1 imports as</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Column %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Intake</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>From “%1” into %2: %n rows</source>
        <translation>
            <numerusform>From “%1” into %2: %n row</numerusform>
            <numerusform>From “%1” into %2: %n rows</numerusform>
        </translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CatalogTab</name>
    <message>
        <source>New Lot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a lot numbered after the last one (Ctrl+N)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert After</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slip a lot in after the selected one (27 → 27A)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Catalog…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move All from Intake</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No lots in this sale yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add lots one by one, bring in a catalog spreadsheet, or move lots in from Intake.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Results for “%1”</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check the spelling or try a new search.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Renumber Lots…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move All from Intake (%1)</source>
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
    <name>ConsignorAccount</name>
    <message>
        <source>Hammer (sold lots)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Commission and fees</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 · %2 of %3 sold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Net %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Balance %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Statements by sale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record Payment…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payments are records only: Quillmarsh moves no money.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No lots in a sale yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Draft</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Statement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No payments recorded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete this payment (Edit › Undo brings it back)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete payment</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConsignorBalance</name>
    <message>
        <source>Owes the house</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Balance due</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Owes %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Due %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConsignorDetail</name>
    <message>
        <source>New consignor</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n lots</source>
        <translation>
            <numerusform>%n lot</numerusform>
            <numerusform>%n lots</numerusform>
        </translation>
    </message>
    <message>
        <source>Section</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConsignorDetailsForm</name>
    <message>
        <source>Contact</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Company</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Estate, business or trust (optional)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Consignor number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Phone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contract</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contract signed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Consignment Receipt…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A receipt for the lots without a result yet, with the terms and signature lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Consignor…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConsignorLots</name>
    <message>
        <source>Intake</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Double-click a lot to open it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Consignment Receipt…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For the selected lots, or every lot without a result when none are selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No lots yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add this consignor’s items in Intake or straight into a sale.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Lot in Intake</source>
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
    <name>ConsignorTabs</name>
    <message>
        <source>Use My Default Terms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These terms apply to every lot this consignor sends. A lot can have its own commission rate in its details.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConsignorsView</name>
    <message>
        <source>New consignor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Consignors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Consignor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a consignor with your default terms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import and Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Consignors from CSV…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Consignors as CSV…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search consignors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import from CSV…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Consignors Yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add the people you sell for, with their commission and fees.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Consignor Selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a consignor to see their contract, lots and account.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Results for “%1”</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check the spelling or try a new search.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Consignor…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ContractTerms</name>
    <message>
        <source>%1 of the reserve</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of the low estimate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Commission: %1 of the hammer price on each sold lot.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Commission: %1 for each sold lot.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 from %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Commission, tiered by hammer price, each part of the price at its own rate: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Commission, tiered by hammer price, the whole price at the rate of its bracket: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum commission %1 per sold lot, never more than the hammer price.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum commission %1 per sold lot.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Photography: %1 per lot.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lotting and cataloging: %1 per lot.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insurance: %1 of the hammer price.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unsold (passed) lots: %1 each.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Withdrawn lots: %1 each.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lots you buy back pay the normal commission on the hammer price.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lots you buy back: %1 of the hammer price.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lots you buy back: %1 each.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lots with a reserve don’t sell below it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 per lot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(each slice)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>min. %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DataSettings</name>
    <message>
        <source>Your library</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Consignors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sales</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lots</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Photos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Data Folder in the file manager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quillmarsh keeps everything in one folder on this computer and saves as you work. None of it is uploaded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backups</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back Up Now…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore from Backup…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A backup is a folder with your library and photos. Keep one on another drive after each sale.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Daily copies</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quillmarsh keeps a copy of your library (without photos) each day you use it, for the last 14 days.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Getting started</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the Welcome Screen Again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Never</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore This Copy…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DefaultTermsSettings</name>
    <message>
        <source>Buyer’s premium for new sales</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New consignors start with these terms. Changing them here doesn’t change consignors you already have.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExportFindingRow</name>
    <message>
        <source>Sale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lot %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Lot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Must fix</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExportIssue</name>
    <message numerus="yes">
        <source>The lot number has %n characters; the platform takes %1. Shorten it.</source>
        <translation>
            <numerusform>The lot number has %n character; the platform takes %1. Shorten it.</numerusform>
            <numerusform>The lot number has %n characters; the platform takes %1. Shorten it.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 has %n characters and will be cut to %2.</source>
        <translation>
            <numerusform>%1 has %n character and will be cut to %2.</numerusform>
            <numerusform>%1 has %n characters and will be cut to %2.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is required.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n photos; only the first %1 are exported.</source>
        <translation>
            <numerusform>%n photo; only the first %1 are exported.</numerusform>
            <numerusform>%n photos; only the first %1 are exported.</numerusform>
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
    <name>ExportTab</name>
    <message>
        <source>Built from LiveAuctioneers’ published “Catalog Text Format” guide (version 3.3, September 2018): 10-character lot numbers, 49-character titles, start price at or below the low estimate, &lt;br&gt; for line breaks. Check it against the current template in your LiveAuctioneers seller account before your first upload.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From Proxibid’s help article on catalog uploads: lot number, title up to 100 characters, description up to 5,000; photos are uploaded separately. Confirm the header names in AuctionBuilder before your first upload.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every lot detail with plain headers, for spreadsheets or any platform that maps columns on import.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your own template. Use it for platforms whose upload sheet you have in hand.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n columns: %1</source>
        <translation>
            <numerusform>%n column: %1</numerusform>
            <numerusform>%n columns: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Fix the problems marked in red to export. Warnings don’t stop the export.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Template</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Templates…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Platform template</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Catalog and Photos…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Catalog File Only…</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n lots</source>
        <translation>
            <numerusform>%n lot</numerusform>
            <numerusform>%n lots</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n to fix</source>
        <translation>
            <numerusform>%n to fix</numerusform>
            <numerusform>%n to fix</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n warnings</source>
        <translation>
            <numerusform>%n warning</numerusform>
            <numerusform>%n warnings</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n photos</source>
        <translation>
            <numerusform>%n photo</numerusform>
            <numerusform>%n photos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>And %n more.</source>
        <translation>
            <numerusform>And %n more.</numerusform>
            <numerusform>And %n more.</numerusform>
        </translation>
    </message>
    <message>
        <source>Everything checks out for %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pre-flight check</source>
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
    <message>
        <source>It has a row of more than %1 columns.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It is larger than %1 MB.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It has more than %1 million cells.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It has more than %1 thousand rows, more than Quillmarsh imports at once.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It was made by a newer version of Quillmarsh.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It isn’t a Quillmarsh backup (it needs a library.json).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It isn’t an image Quillmarsh can read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The photo couldn’t be saved as a JPEG file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Something unexpected went wrong.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FilePanels</name>
    <message>
        <source>Choose where to put the new folder “%1”.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HelpView</name>
    <message>
        <source>Getting started</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quillmarsh keeps the consignor side of your auctions: who sent what, on what terms, how each lot did, and what you owe each consignor. It works alongside the platform you sell on (LiveAuctioneers, Proxibid, HiBid and others); it doesn’t run the bidding, clerk the sale or invoice buyers.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1. Settings › House: your name and address for statements. Settings › Default Terms: your usual commission and fees.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2. Add consignors (or import a contact list), then a sale (File › New Sale) and its lots (File › New Lot, Ctrl+N), or import the catalog spreadsheet you already have.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3. Export the catalog for your platform, run the sale, then enter or import the results and print each consignor’s statement.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Commission and fees</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Each consignor has their own contract terms (Consignors › Contract); new consignors start with your default terms. A lot can also have its own commission rate.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Commission can be a percent of the hammer price, tiered by hammer price, or a flat amount per sold lot. Tiers work one of two ways: the whole price at the rate of the bracket it falls in, or each slice of the price at its own rate (like tax brackets). The Examples section shows what a consignor nets as you change the terms.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A minimum commission applies to each sold lot. Turn on “Never more than the hammer price” so a very cheap lot nets nothing instead of costing the consignor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Photography and lotting fees are charged for every lot in a sale; insurance is a percent of the hammer price. Lots that pass (no bids, or a high bid under the reserve) and lots the consignor withdraws can have their own fee: a fixed amount or a percent of the reserve or low estimate.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A lot the consignor buys back isn’t paid out (they were the buyer). It pays the normal commission, a percent of the hammer price or a fixed fee, as their terms say.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every amount is exact to the cent: it’s rounded once, half away from zero, where it’s worked out, and totals add those up, so a statement always adds up.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The buyer’s premium is paid by buyers. Quillmarsh shows it separately in a sale’s totals and never takes it off a consignor’s statement.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lots, numbers and photos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New lots are numbered after the sale’s last lot. Insert After slips a lot in as 27A, 27B. Catalog › More › Renumber Lots numbers them all again in order; do it before you export, because results come back by lot number.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lots you receive before you know their sale wait in Intake. Select them and choose Move Selected to Sale; they’re numbered there.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drag photos from the file manager or Photos onto a lot, or click Add. Quillmarsh copies them into its own folder, turns them upright and scales them to 2,400 pixels. Right-click a photo to reorder or remove it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The title counter shows LiveAuctioneers’ 49-character limit; the start price must be at or below the low estimate there.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Catalog export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sale › Export checks the catalog against the platform’s rules first: duplicate or missing lot numbers, lot numbers or titles that are too long, estimates the wrong way round, missing photos. Red items stop the export; warnings don’t (long text is cut at a word).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LiveAuctioneers: built from its published Catalog Text Format guide (version 3.3, September 2018), with LotNum, Title, Description, LowEst, HighEst, StartPrice, Reserve Price, Condition, Consignor and ImageFile.1 to ImageFile.20. Proxibid: lot number, title (100 characters) and description (5,000). Both guides may have changed since; check the template in your seller account before the first upload.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Catalog and Photos makes a folder with the file and the photos named by lot number (27A_1.jpg, 27A_2.jpg), matching the file’s image columns.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other platforms (HiBid, Invaluable, your own website): Edit Templates, start from Generic, and change each column’s header to match the upload sheet the platform gives you. Quillmarsh doesn’t promise those platforms’ formats.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quick entry: type the lot number, choose the result, type the hammer price and press Return; the next lot is ready.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Results reads your platform’s results CSV. Choose the columns for the lot number, the price and (if there is one) the result, look at what will change, then Apply. Lot numbers match without leading zeros or case (007 is 7, 27a is 27A). A sold lot under its reserve counts as passed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rows that can’t be used (no such lot, a price that isn’t a number, the same lot twice) are listed and skipped. Edit › Undo takes back the whole import.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Statements and payments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sale › Settlement lists each consignor’s statement for the sale. A statement shows sold lots with commission and fees, bought-back and unsold lots, the totals, payments and the balance. It’s marked DRAFT until every lot has a result.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record Payment notes a check, cash or transfer against a sale, or on account as an advance. Quillmarsh records payments; it doesn’t send money.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A consignor’s Account adds up every sale they’re in, with payments, for the balance across all of them. Export All Statements saves every statement of a sale as PDFs in a folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Consignment Receipt lists the lots you received, the terms in words and signature lines.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unsold lots</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lots that pass or are withdrawn wait in Unsold Lots until you decide: relist in another sale (a new lot there; the old sale’s statement keeps the pass and its fee), return to the consignor, or dispose of.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importing and backups</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bring in an existing catalog (Catalog › More › Import Catalog) or a contact list (Consignors › Import) from any spreadsheet saved as CSV. Choose what each column is; consignors are matched by number, then name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings › Data › Back Up Now saves a folder with your library and photos wherever you choose. Restore from Backup puts one back. Quillmarsh also keeps a daily copy of the library for the last 14 days.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your data and privacy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your library is saved in a folder on this computer (Settings › Data › Show Data Folder in the file manager). There’s no account and no tracking, and nothing about your consignors, lots or amounts is uploaded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quillmarsh records what you owe under your consignment agreements. It isn’t accounting or tax software.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Support</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Questions, ideas or a problem? Email %1; a person reads every message. If your platform’s upload sheet doesn’t match a template, send its header row and we’ll update it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email Support</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 on %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quillmarsh Help</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HouseSettings</name>
    <message>
        <source>Printed at the top of statements and receipts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your auction house or company</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>House name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Phone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Website</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Statements</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note under the totals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For example: “Checks are mailed within 30 days of the sale.”</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Currency</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IntakeView</name>
    <message>
        <source>Intake</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Selected to Sale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Consignment Receipt…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A receipt for the selected lots of one consignor, with signature lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Lot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Catalog…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing in intake</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lots you receive before you know their sale wait here. Add them, then move them into a sale when you build the catalog.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n lots waiting for a sale</source>
        <translation>
            <numerusform>%n lot waiting for a sale</numerusform>
            <numerusform>%n lots waiting for a sale</numerusform>
        </translation>
    </message>
    <message>
        <source>New Sale…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose lots of one consignor (and give each lot a consignor) to make a receipt.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LotEditor</name>
    <message>
        <source>Delete Lot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Photos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Catalog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lot number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LiveAuctioneers takes lot numbers up to 10 characters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What it is, briefly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Consignor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Condition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>e.g. Minor wear to the base</source>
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
        <source>Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Proxibid takes descriptions up to 5,000 characters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Estimates and reserve</source>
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
        <source>Blank: platform default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reserve</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No reserve</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The low estimate is higher than the high estimate.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LiveAuctioneers needs the start price at or below the low estimate.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size and weight</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>H</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>W</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Depth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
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
        <source>Charges to the consignor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shipping or handling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other charge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What it’s for</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>e.g. Restoration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Own commission rate for this lot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Commission for this lot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Internal notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Never exported or printed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %2 characters for %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drag photos here from your file manager. Right-click a photo to reorder or remove it. Exports name them by lot number (%1, …).</source>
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
    <name>LotInspector</name>
    <message>
        <source>No Lot Selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a lot to edit its details, photos and result.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n lots selected</source>
        <translation>
            <numerusform>%n lot selected</numerusform>
            <numerusform>%n lots selected</numerusform>
        </translation>
    </message>
    <message>
        <source>Right-click to move them to a sale, change their consignor or delete them.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LotListToolbar</name>
    <message>
        <source>Lot Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show or hide the lot details</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LotMenu</name>
    <message>
        <source>Insert Lot After</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move to Sale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Intake (No Sale)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Consignor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change Consignor</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LotResultSection</name>
    <message>
        <source>Result</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hammer price</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Means</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The high bid was under the reserve, so the lot didn’t sell.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unsold lot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hammer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Consignor nets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Buyer’s premium (paid by the buyer)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relisted as lot %1 in %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relisted from lot %1 in %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>High bid (if any)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LotSearchField</name>
    <message>
        <source>Search lots</source>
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
    <name>LotTable</name>
    <message>
        <source>Lots</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LotTableModel</name>
    <message>
        <source>Untitled lot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Consignor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Estimate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reserve</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Result</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>High bid</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Something went wrong</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changes you make aren’t saved. %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MenuCommands</name>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Lot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Sale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Consignor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Catalog from CSV…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Results from CSV…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Consignors from CSV…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Catalog…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Consignors as CSV…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back Up Now…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore from Backup…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Lot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert Lot After</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Photos…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Lot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Sale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Renumber Lots…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export All Statements…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Sale…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Lots</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MoneyField</name>
    <message>
        <source>This isn’t a number, so it wasn’t saved.</source>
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
    <name>OverviewView</name>
    <message numerus="yes">
        <source>And %n more consignors with a balance due.</source>
        <translation>
            <numerusform>And %n more consignor with a balance due.</numerusform>
            <numerusform>And %n more consignors with a balance due.</numerusform>
        </translation>
    </message>
    <message>
        <source>Your consignors, sales and what you owe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter results for %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n lots have no result yet.</source>
        <translation>
            <numerusform>%n lot has no result yet.</numerusform>
            <numerusform>%n lots have no result yet.</numerusform>
        </translation>
    </message>
    <message>
        <source>Enter Results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pay %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 due</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decide on unsold lots</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n lots to relist, return or dispose of.</source>
        <translation>
            <numerusform>%n lot to relist, return or dispose of.</numerusform>
            <numerusform>%n lots to relist, return or dispose of.</numerusform>
        </translation>
    </message>
    <message>
        <source>Unsold Lots</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Catalog for %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n problems to fix before export</source>
        <translation>
            <numerusform>%n problem to fix before export</numerusform>
            <numerusform>%n problems to fix before export</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n lots, ready to export</source>
        <translation>
            <numerusform>%n lot, ready to export</numerusform>
            <numerusform>%n lots, ready to export</numerusform>
        </translation>
    </message>
    <message>
        <source>Check Catalog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Owed to consignors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lots waiting for a result</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unsold lots to decide on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lots in intake</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Consignors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start your books</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add your consignors and their terms, then a sale and its lots. Or bring in the spreadsheet you use today.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Consignor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Sale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Consignors…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing waiting. Every sale has its results and every consignor is paid.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No sales yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lots</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hammer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Needs you</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In the order to do it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sales</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PDFPreview</name>
    <message>
        <source>PDF preview</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PDFSheet</name>
    <message>
        <source>Print…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save PDF…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done</source>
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
    <name>PaymentSheet</name>
    <message>
        <source>Record a Payment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Method</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check number or reference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quillmarsh records what you paid; it doesn’t send money.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record Payment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On account (an advance)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PercentField</name>
    <message>
        <source>%</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PhotoCell</name>
    <message>
        <source>Move Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Photo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Photo %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QtUiServices</name>
    <message>
        <source>All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The PDF couldn’t be made.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The print panel couldn’t open.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comma-separated text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tab-separated text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plain text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReceiptText</name>
    <message>
        <source>Consignment Receipt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Received</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Consignor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Consignor no.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Condition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Estimate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reserve</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Items received</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Terms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Consignor signature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For the house</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The consignor confirms they own these items and may sell them, and agrees to the terms above.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RenumberSheet</name>
    <message>
        <source>Renumber Lots</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start at %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>e.g. A-</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prefix (optional)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lots become</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do this before you export the catalog: results come back by lot number.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Renumber</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Numbers all %n lots again in their current order, which closes gaps and turns 27A into a whole number.</source>
        <translation>
            <numerusform>Numbers the %n lot again, which turns a number such as 27A into a whole number.</numerusform>
            <numerusform>Numbers all %n lots again in their current order, which closes gaps and turns 27A into a whole number.</numerusform>
        </translation>
    </message>
    <message>
        <source>Lots renumbered</source>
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
    <name>ResultsImportSheet</name>
    <message>
        <source>Import Results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The first row is headers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lot number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hammer price</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Result (sold, passed…)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark lots that aren’t in the file as passed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A price under a lot’s reserve is recorded as passed. Edit › Undo takes the whole import back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Column %1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Column %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>From “%1”: %n rows</source>
        <translation>
            <numerusform>From “%1”: %n row</numerusform>
            <numerusform>From “%1”: %n rows</numerusform>
        </translation>
    </message>
    <message>
        <source>Choose a column</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not in the file</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n will change</source>
        <translation>
            <numerusform>%n will change</numerusform>
            <numerusform>%n will change</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n already match</source>
        <translation>
            <numerusform>%n already matches</numerusform>
            <numerusform>%n already match</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n rows skipped</source>
        <translation>
            <numerusform>%n row skipped</numerusform>
            <numerusform>%n rows skipped</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n lots not in the file</source>
        <translation>
            <numerusform>%n lot not in the file</numerusform>
            <numerusform>%n lots not in the file</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ResultsPreviewModel</name>
    <message>
        <source>Row %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lot %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing to change.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skipped rows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lots not in the file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 becomes %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ResultsSummaryStrip</name>
    <message>
        <source>Sell-through %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hammer total</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Buyer’s premium (paid by buyers)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No result yet</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ResultsTab</name>
    <message>
        <source>Quick entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type the lot number and the hammer price, then press Return.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Results…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read results from your bidding platform’s CSV, matched by lot number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Result</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hammer price</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>High bid (optional)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter the hammer price for lot %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No lot numbered “%1” in this sale.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lot %1: %2 %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lot %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No lots to record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add lots in the Catalog first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go to Catalog</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ResultsTable</name>
    <message>
        <source>Results</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ResultsTableModel</name>
    <message>
        <source>Result for lot %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hammer price for lot %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reserve %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Result</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hammer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Means</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Premium</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Consignor nets</source>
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
    <name>SaleHeader</name>
    <message numerus="yes">
        <source>%n lots</source>
        <translation>
            <numerusform>%n lot</numerusform>
            <numerusform>%n lots</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n sold</source>
        <translation>
            <numerusform>%n sold</numerusform>
            <numerusform>%n sold</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n without a result</source>
        <translation>
            <numerusform>%n without a result</numerusform>
            <numerusform>%n without a result</numerusform>
        </translation>
    </message>
    <message>
        <source>Hammer %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Owed to consignors %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sale name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Venue or platform</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Buyer’s premium</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paid by buyers. Shown separately; never part of a consignor’s statement.</source>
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
    <name>SaleView</name>
    <message>
        <source>Section</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <source>House</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default Terms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsWindow</name>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettlementTab</name>
    <message>
        <source>Net to consignors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Still due to consignors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Owed to the house</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Commission</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fees and charges</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Buyer’s premium (separate)</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n lots have no result yet, so their consignors’ statements are drafts.</source>
        <translation>
            <numerusform>%n lot has no result yet, so its consignor’s statement is a draft.</numerusform>
            <numerusform>%n lots have no result yet, so their consignors’ statements are drafts.</numerusform>
        </translation>
    </message>
    <message>
        <source>Export All Statements…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save every consignor’s statement for this sale as PDFs in a new folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter Results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No statements yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Statements appear here once this sale has lots with consignors.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go to Catalog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Consignor statements</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Who is owed what for this sale. Every statement adds up: hammer, less commission and fees, less payments, equals the balance.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SheetParts</name>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Sidebar</name>
    <message>
        <source>Workspace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Consignors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Intake</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lots received but not yet in a sale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unsold Lots</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lots that didn’t sell and need a decision</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sales</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Sale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sidebar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Untitled sale</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n lots</source>
        <translation>
            <numerusform>%n lot</numerusform>
            <numerusform>%n lots</numerusform>
        </translation>
    </message>
    <message>
        <source>Delete Sale…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StatementRow</name>
    <message>
        <source>Draft</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Due</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Owes the house</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Statement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record Payment…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StatementTable</name>
    <message>
        <source>Consignor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lots</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hammer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Charges</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Balance</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StatementText</name>
    <message>
        <source>Consignor Statement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sale date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Statement date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Consignor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Consignor no.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Result</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hammer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Commission</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fees</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Net</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sold lots</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bought back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not sold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Awaiting a result</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No result yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Passed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Passed (high bid %1, under the reserve)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Withdrawn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bought back at %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Summary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gross sales (hammer)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Less </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Net proceeds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Payments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paid %1 · %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Balance due to you</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Balance you owe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settled in full</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DRAFT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Some lots have no result yet, so this statement is a draft.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Buyer’s premium is paid by buyers and is not deducted from your proceeds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This statement records the amounts owed under your consignment agreement.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TemplateEditor</name>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Built-in templates can’t be changed. Duplicate this one to make your own version.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Separator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comma (CSV)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line breaks as &lt;br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Header</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Holds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Photo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Column</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New column</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n columns</source>
        <translation>
            <numerusform>%n column</numerusform>
            <numerusform>%n columns</numerusform>
        </translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove column</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TemplatesView</name>
    <message>
        <source>Export Templates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Templates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Built in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a template</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Template</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HiBid, Invaluable or another platform: start from Generic and change the headers to match the upload sheet they give you.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New template</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Untitled template</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicate a built-in template, or start a new one.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TermsEditor</name>
    <message>
        <source>Commission</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Per sold lot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How tiers apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Tier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Below the first tier the rate is 0%. Add a tier from 0 to charge every lot.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum per sold lot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Never more than the hammer price</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With a minimum, a very cheap lot then nets the consignor nothing instead of costing them</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fees for every lot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Photography per lot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lotting and cataloging per lot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insurance (of the hammer price)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lots that don’t sell</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Passed lot (no sale or under the reserve)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Withdrawn by the consignor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Buy-backs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lots the consignor buys back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Buy-back fee</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A bought-back lot isn’t paid out: the consignor was the buyer. The buyer’s premium is on their buyer invoice, not here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other terms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Printed on the consignment receipt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Examples</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hammer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fees</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Consignor nets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shipping and other charges are added per lot.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amount</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Percent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tier %1 starts at</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tier %1 rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove tier %1</source>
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
<context>
    <name>UnsoldView</name>
    <message>
        <source>Unsold Lots</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose lots, then what happens to them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relist in Sale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Returned to Consignor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disposed Of</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No unsold lots waiting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lots that pass or are withdrawn show up here until you relist them, return them or dispose of them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No sale is cataloging; add one first.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Updater</name>
    <message>
        <source>You’re up to date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 is the newest version. %3 checks for updates on its own and will let you know when there’s a new one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Couldn’t check for updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check your internet connection and try again. %1 also checks on its own about once a day.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WelcomeView</name>
    <message>
        <source>Welcome to Quillmarsh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Consignor books, lot catalogs and settlement statements for auction houses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Consignors and their terms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Commission by percent, tiers or flat, with minimums, photo and lotting fees, passed-lot fees and buy-backs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lots, photos and catalogs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number lots, add photos, and export a catalog for LiveAuctioneers, Proxibid or your own column layout, checked first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Results and settlement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type results or import them by lot number, then print each consignor’s statement with what you owe.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Private by design</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your consignors and amounts stay on this computer. No account, no tracking, nothing uploaded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Get Started</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZeroAsEmptyRow</name>
    <message>
        <source>0</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Quillmarsh is already running.
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
