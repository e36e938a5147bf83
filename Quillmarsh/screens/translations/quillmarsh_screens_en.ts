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
</TS>
